// mkmaps OUT_DIR LAYOUT...: writes OUT_DIR/<name>.tmx for each layout text
// (content/maps/<name>.txt), and OUT_DIR/<name>.routes, the routes the Santas
// walk from each top column, for the stage picture's road. A layout on which some top column cannot reach
// the row below the field is refused: nothing is written for it and the
// tool fails, so such a map never ships.
#include <cstdio>
#include <fstream>
#include <string>

#include "MapLayout.h"
#include "MapWriter.h"

namespace {
void writeAtomically(const std::string& path, const std::string& text) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) throw mkmaps::LayoutError(tmp + ": cannot be written");
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) throw mkmaps::LayoutError(path + ": cannot be written");
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: mkmaps OUT_DIR LAYOUT...\n");
        return 2;
    }
    const std::string outDir = argv[1];
    int failed = 0;
    for (int i = 2; i < argc; ++i) {
        try {
            auto layout = mkmaps::readLayout(argv[i]);
            auto lost = mkmaps::unreachableColumns(layout);
            if (!lost.empty()) {
                std::string cols;
                for (int c : lost) cols += (cols.empty() ? "" : ", ") + std::to_string(c);
                std::fprintf(stderr, "mkmaps: %s: no route from the top of column(s) %s to the row below the field\n",
                             argv[i], cols.c_str());
                ++failed;
                continue;
            }
            writeAtomically(outDir + "/" + layout.name + ".tmx", mkmaps::writeMapXml(layout));
            writeAtomically(outDir + "/" + layout.name + ".routes", mkmaps::routesText(mkmaps::topRoutes(layout)));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "mkmaps: %s\n", e.what());
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
