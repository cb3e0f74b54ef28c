// mkpack: writes the game's resource pack and its asset manifest.
//
//   mkpack pack <list> <out>         list: lines "id<TAB>type<TAB>file"
//   mkpack manifest <out> id=path:TYPE ...
//
// Scenario scripts (TEXT) get CR LF line ends; a byte-order mark is refused.
#include "PackWriter.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {
std::vector<std::uint8_t> readFile(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read \"" + p + "\"");
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int pack(const std::string& listFile, const std::string& out) {
    std::ifstream in(listFile);
    if (!in) throw std::runtime_error("cannot read \"" + listFile + "\"");
    std::vector<mkpack::PackAsset> assets;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::istringstream fields(line);
        std::string id, type, file;
        if (!std::getline(fields, id, '\t') || !std::getline(fields, type, '\t') || !std::getline(fields, file))
            throw std::runtime_error("bad line in \"" + listFile + "\": " + line);
        auto bytes = readFile(file);
        if (type == "TEXT") bytes = mkpack::prepareScript(id, bytes);
        assets.push_back({id, std::move(bytes)});
    }
    mkpack::writeFileAtomically(out, mkpack::writePack(assets));
    return 0;
}

int manifest(const std::string& out, int argc, char** argv) {
    std::vector<mkpack::ManifestEntry> entries;
    for (int i = 0; i < argc; ++i) {
        std::string a = argv[i];
        auto eq = a.find('='), colon = a.rfind(':');
        if (eq == std::string::npos || colon == std::string::npos || colon < eq)
            throw std::runtime_error("manifest entries are id=path:TYPE, not \"" + a + "\"");
        entries.push_back({a.substr(0, eq), a.substr(eq + 1, colon - eq - 1), a.substr(colon + 1)});
    }
    std::string text = mkpack::writeManifest(entries);
    mkpack::writeFileAtomically(out, std::vector<std::uint8_t>(text.begin(), text.end()));
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    try {
        std::string cmd = argc > 1 ? argv[1] : "";
        if (cmd == "pack" && argc == 4) return pack(argv[2], argv[3]);
        if (cmd == "manifest" && argc >= 3) return manifest(argv[2], argc - 3, argv + 3);
        std::fprintf(stderr, "usage: mkpack pack <list> <out> | mkpack manifest <out> id=path:TYPE...\n");
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkpack: %s\n", e.what());
        return 1;
    }
}
