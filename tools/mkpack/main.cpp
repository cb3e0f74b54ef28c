// mkpack: writes the game's resource pack and its asset manifest.
//
//   mkpack pack <list> <out> [<assets> <companions>]
//                                    list: lines "id<TAB>type<TAB>file"; with the
//                                    asset table and the companions' table, the
//                                    scripts are linted first; every
//                                    picture (IMAGE) must decode as the game
//                                    decodes it
//   mkpack manifest <out> id=path:TYPE ...
//
// Scenario scripts (TEXT) get CR LF line ends; a byte-order mark is refused.
#include "AssetTable.h"
#include "PackWriter.h"
#include "ScriptLint.h"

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

int pack(const std::string& listFile, const std::string& out, const std::string& assetList,
         const std::string& companions) {
    std::ifstream in(listFile);
    if (!in) throw std::runtime_error("cannot read \"" + listFile + "\"");
    std::vector<mkpack::PackAsset> assets;
    mkpack::LintInput lint;
    int badPictures = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::istringstream fields(line);
        std::string id, type, file;
        if (!std::getline(fields, id, '\t') || !std::getline(fields, type, '\t') || !std::getline(fields, file))
            throw std::runtime_error("bad line in \"" + listFile + "\": " + line);
        auto bytes = readFile(file);
        if (type == "TEXT") {
            bytes = mkpack::prepareScript(id, bytes);
            lint.scripts[id] = std::string(bytes.begin(), bytes.end());
        } else if (type == "IMAGE") {
            // A picture the game would refuse never ships: it would stop the
            // screen that shows it, and a hostile one costs memory first.
            std::string fault = mkpack::pictureFault(id, bytes);
            if (!fault.empty()) {
                std::fprintf(stderr, "mkpack: %s (file \"%s\")\n", fault.c_str(), file.c_str());
                ++badPictures;
            }
        }
        assets.push_back({id, std::move(bytes)});
    }
    if (!assetList.empty()) {
        lint.companions = cast::readCast(companions);
        auto text = readFile(assetList);
        lint.assets = mkpack::assetTypes(
            mkpack::readAssetTable(std::string(text.begin(), text.end()), *lint.companions, assetList));
        auto errors = mkpack::lintScripts(lint);
        for (const auto& e : errors) std::fprintf(stderr, "mkpack: %s\n", e.c_str());
        if (!errors.empty()) throw std::runtime_error(std::to_string(errors.size()) + " fault(s) in the scripts");
    }
    if (badPictures > 0) throw std::runtime_error(std::to_string(badPictures) + " picture(s) the game cannot decode");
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
        if (cmd == "pack" && (argc == 4 || argc == 6))
            return pack(argv[2], argv[3], argc == 6 ? argv[4] : "", argc == 6 ? argv[5] : "");
        if (cmd == "manifest" && argc >= 3) return manifest(argv[2], argc - 3, argv + 3);
        std::fprintf(stderr, "usage: mkpack pack <list> <out> [<assets> <companions>] | mkpack manifest <out> id=path:TYPE...\n");
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkpack: %s\n", e.what());
        return 1;
    }
}
