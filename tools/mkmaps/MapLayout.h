#pragma once
// The rule layout of one battle map, read from its text source in
// content/maps/: which cells block enemy routes and which take a weapon.
// Shared by the map writer and the stage-picture drawing.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>
#include <utility>

namespace mkmaps {

constexpr int kColumns = 12;
constexpr int kTile = 32;

struct MapLayout {
    std::string name;                  // e.g. "level_3"
    std::vector<std::string> rows;     // kColumns characters each: '#', 'o' or '.'
    std::vector<std::string> layers;   // layer order; "background" plus both rule layers
    std::vector<std::pair<std::string, std::string>> mapProperties;

    int height() const { return static_cast<int>(rows.size()); }
    bool blocked(int x, int y) const { return rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#'; }
    bool placeable(int x, int y) const { return rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == 'o'; }
    // Row-major cells, 1 where the predicate holds.
    std::vector<int32_t> blockedCells() const;
};

// A fault in a layout, with the file and line it is on.
struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses a layout text. `source` names it in errors.
MapLayout parseLayout(const std::string& text, const std::string& name, const std::string& source);
MapLayout readLayout(const std::string& path);

// A walking route as cells (x, y), from the top row down to the row below
// the field (y == height()).
using CellRoute = std::vector<std::pair<int, int>>;

// For each top column, the route the game's path finder gives a Santa that
// enters there (empty where none reaches the row below the field).
std::vector<CellRoute> topRoutes(const MapLayout& layout);

// The top columns from which no route reaches the row below the field
// under the game's path finder; empty for a playable map.
std::vector<int> unreachableColumns(const MapLayout& layout);

// The routes as text, one line per top column ("x,y x,y ..."), and back.
// The stage pictures read what the map tool wrote, so that the picture's
// road is the way the Santas walk.
std::string routesText(const std::vector<CellRoute>& routes);
std::vector<CellRoute> parseRoutes(const std::string& text, const std::string& source);

} // namespace mkmaps
