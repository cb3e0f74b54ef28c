/*
 * Turns a text map layout into a MapLayout, and converts lists of routes to and from text.
 * parseLayout reads line by line: blank lines and lines starting with ';' are skipped, "layers:"
 * and "map-property:" lines fill those fields, and every other line must be a numbered row of
 * kColumns cells. Rows must come in order 0, 1, 2 and so on, because each row number is checked
 * against the count of rows read so far. Any broken rule throws LayoutError naming the source and
 * the line. readLayout takes the map name from the file name, and routesText and parseRoutes hold
 * one route per line.
 */
#include "MapLayout.h"

#include <fstream>
#include <set>
#include <sstream>


namespace mkmaps {

namespace {

// Strips spaces, tabs and '\r' from both ends, and returns an empty string for a line that is all
// blanks; '\r' matters because readLayout opens the file in binary, so CRLF endings keep it.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Splits on any whitespace; an empty or blank string gives an empty vector.
std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

} // namespace

// Flattens the grid row by row, so cell (x, y) sits at index y * kColumns + x, with 1 for blocked
// and 0 otherwise; this is the cell list the fall-path search is given.
std::vector<int32_t> MapLayout::blockedCells() const {
    std::vector<int32_t> cells;
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < kColumns; ++x) cells.push_back(blocked(x, y) ? 1 : 0);
    return cells;
}

MapLayout parseLayout(const std::string& text, const std::string& name, const std::string& source) {
    MapLayout layout;
    layout.name = name;
    std::istringstream in(text);
    int lineNo = 0;
    // lineNo is captured by reference, so each error reports the line being read when it fails.
    auto fail = [&](const std::string& what) {
        throw LayoutError(source + ":" + std::to_string(lineNo) + ": " + what);
    };
    for (std::string raw; std::getline(in, raw);) {
        ++lineNo;
        std::string line = trim(raw);
        if (line.empty() || line[0] == ';') continue;
        // rfind(prefix, 0) == 0 is a prefix test, and 7 is the length of "layers:"; a second
        // "layers:" line replaces the first.
        if (line.rfind("layers:", 0) == 0) {
            layout.layers = words(line.substr(7));
            // The multiset check lets the three names come in any order, each exactly once; the
            // next check then pins "background" to the front.
            std::multiset<std::string> got(layout.layers.begin(), layout.layers.end());
            if (got != std::multiset<std::string>{"background", "collidable", "locatable"})
                fail("the layers must be background, collidable and locatable, each once");
            if (layout.layers.front() != "background") fail("the picture layer \"background\" comes first");
            continue;
        }
        // 13 is the length of "map-property:"; a repeated name is appended again, not merged.
        if (line.rfind("map-property:", 0) == 0) {
            auto w = words(line.substr(13));
            if (w.size() != 2) fail("a map property is a name and a value");
            layout.mapProperties.emplace_back(w[0], w[1]);
            continue;
        }
        auto w = words(line);
        if (w.size() != 2) fail("expected a row number and " + std::to_string(kColumns) + " cells");
        // This is a string comparison, so with two rows read only "2" passes; "02" fails.
        if (w[0] != std::to_string(layout.height()))
            fail("row " + w[0] + " out of order (expected row " + std::to_string(layout.height()) + ")");
        if (w[1].size() != static_cast<size_t>(kColumns))
            fail("row " + w[0] + " has " + std::to_string(w[1].size()) + " cells, not " + std::to_string(kColumns));
        if (w[1].find_first_not_of("#o.") != std::string::npos)
            fail("row " + w[0] + " holds a cell other than '#', 'o' or '.'");
        layout.rows.push_back(w[1]);
    }
    // These checks run only after the loop ends, so their messages carry no line number.
    if (layout.rows.empty()) throw LayoutError(source + ": no rows");
    if (layout.layers.empty()) throw LayoutError(source + ": no \"layers:\" line");
    return layout;
}

MapLayout readLayout(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw LayoutError(path + ": cannot be read");
    std::ostringstream s;
    s << f.rdbuf();
    // "maps/stage1.map" gives "stage1"; with no '/', npos + 1 wraps to 0 and the whole path is
    // used.
    std::string base = path.substr(path.find_last_of('/') + 1);
    std::string name = base.substr(0, base.find('.'));
    return parseLayout(s.str(), name, path);
}

// Writes each route as "x,y" pairs separated by spaces, one line per route; an empty route writes
// an empty line, which parseRoutes reads back as an empty route.
std::string routesText(const std::vector<CellRoute>& routes) {
    std::string out;
    for (const auto& route : routes) {
        for (size_t i = 0; i < route.size(); ++i)
            out += (i ? " " : "") + std::to_string(route[i].first) + "," + std::to_string(route[i].second);
        out += "\n";
    }
    return out;
}

std::vector<CellRoute> parseRoutes(const std::string& text, const std::string& source) {
    std::vector<CellRoute> routes;
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        CellRoute route;
        for (const auto& w : words(line)) {
            int x = 0, y = 0;
            char comma = 0;
            std::istringstream cell(w);
            // A cell must be a whole int, a comma and an int with nothing after it; x must lie in
            // 0 to kColumns - 1 and y must not be negative.
            if (!(cell >> x >> comma >> y) || comma != ',' || !cell.eof() || x < 0 || x >= kColumns || y < 0)
                throw LayoutError(source + ":" + std::to_string(lineNo) + ": \"" + w + "\" is not a cell x,y");
            route.emplace_back(x, y);
        }
        routes.push_back(std::move(route));
    }
    // There must be exactly one line per column; a blank line still counts as a route.
    if (routes.size() != static_cast<size_t>(kColumns))
        throw LayoutError(source + ": " + std::to_string(routes.size()) + " routes, not one per top column (" +
                          std::to_string(kColumns) + ")");
    return routes;
}

} // namespace mkmaps
