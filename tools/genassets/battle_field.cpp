// The battle field's pictures: the rule tiles, the stage pictures, weather,
// the frame, the placement marker and the two deployment panels.
//
// Each stage picture is drawn from the same rule layout as its level map
// (content/maps/level_N.txt), so what the player sees is what the rules say:
// blocked cells become obstacles (pines, boulders, frozen ponds, cottages,
// stone walls), placeable cells cleared pads, and the trampled roads are the
// routes the Santas take down the field (written by the map tool).
#include "Gen.h"
#include "MapLayout.h"
#include "Style.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace style;

PICTURE("ruletiles", 96, 32) {
    // blocked, placeable, spare: never drawn, but readable when inspected
    cairo_rectangle(cr, 0, 0, 32, 32);
    fillOnly(cr, 0x8A2A2A);
    cairo_rectangle(cr, 32, 0, 32, 32);
    fillOnly(cr, 0x2A8A4A);
    cairo_rectangle(cr, 64, 0, 32, 32);
    fillOnly(cr, 0x2A4A8A);
}

namespace {

constexpr int C = mkmaps::kColumns;
constexpr double T = mkmaps::kTile;

// Moonlit snow and the props of each winter.
struct Theme {
    uint32_t groundTop, groundBottom;
    uint32_t road, roadEdge;
    uint32_t pad, padEdge;
    // Obstacle kinds, picked per cluster of blocked cells in turn.
    std::vector<int> kinds;  // 0 pines, 1 boulders, 2 frozen pond, 3 cottages, 4 stone wall
};

Theme themeOf(int stage) {
    Theme t{0xD9E3F2, 0xC5D2E8, 0xB4AFA6, 0x9C958A, 0xCBD7E8, 0x7D8FAD, {}};
    switch (stage) {
    case 1: t.kinds = {0, 0, 1}; break;                     // a pine grove and the old quarry
    case 2: t.kinds = {2, 0, 2}; break;                     // the frozen river bend
    case 3: t.kinds = {1, 0, 1}; break;                     // the hill road
    case 4: t.kinds = {3, 0, 3}; break;                     // the market square
    case 5: t.kinds = {4, 1, 4}; break;                     // the long wall
    default: t.kinds = {4, 3, 0}; t.groundTop = 0xD3DDEF; break;  // the castle hill
    }
    return t;
}

std::string layoutPath(int stage) {
    return std::string(GEN_MAP_LAYOUTS) + "/level_" + std::to_string(stage) + ".txt";
}

// Groups of blocked cells that touch side by side, each in reading order.
std::vector<std::vector<std::pair<int, int>>> clusters(const mkmaps::MapLayout& L) {
    const int R = L.height();
    std::vector<int> seen(static_cast<size_t>(C * R), 0);
    std::vector<std::vector<std::pair<int, int>>> out;
    for (int y = 0; y < R; ++y)
        for (int x = 0; x < C; ++x) {
            if (!L.blocked(x, y) || seen[static_cast<size_t>(y * C + x)]) continue;
            std::vector<std::pair<int, int>> cells;
            std::vector<std::pair<int, int>> stack{{x, y}};
            seen[static_cast<size_t>(y * C + x)] = 1;
            while (!stack.empty()) {
                auto [cx, cy] = stack.back();
                stack.pop_back();
                cells.emplace_back(cx, cy);
                const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (auto& dd : d) {
                    int nx = cx + dd[0], ny = cy + dd[1];
                    if (nx < 0 || nx >= C || ny < 0 || ny >= R || !L.blocked(nx, ny)) continue;
                    if (seen[static_cast<size_t>(ny * C + nx)]) continue;
                    seen[static_cast<size_t>(ny * C + nx)] = 1;
                    stack.emplace_back(nx, ny);
                }
            }
            std::sort(cells.begin(), cells.end(),
                      [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
            out.push_back(cells);
        }
    return out;
}

// The roads are the routes the Santas walk: the map tool runs the game's path
// finder on the layout and writes one route per top column.
std::vector<mkmaps::CellRoute> roads(const mkmaps::MapLayout& L, int stage) {
    const std::string path = std::string(GEN_MAP_ROUTES) + "/level_" + std::to_string(stage) + ".routes";
    std::ifstream f(path, std::ios::binary);
    if (!f) throw std::runtime_error(path + ": cannot be read (the map tool writes it)");
    std::ostringstream text;
    text << f.rdbuf();
    auto routes = mkmaps::parseRoutes(text.str(), path);
    for (const auto& route : routes)
        for (auto [x, y] : route)
            if (y > L.height() || (y < L.height() && L.blocked(x, y)))
                throw std::runtime_error(path + ": a route crosses cell " + std::to_string(x) + "," +
                                         std::to_string(y) + ", which the layout blocks or lacks");
    return routes;
}

void ground(cairo_t* cr, int W, int H, const Theme& t, Rng& r) {
    vgradient(cr, 0, 0, W, H, t.groundTop, t.groundBottom);
    // Soft drifts and moon-shadows in the snow.
    for (int i = 0; i < H / 24; ++i) {
        double x = r.uniform(-20, W + 20), y = r.uniform(0, H);
        ellipse(cr, x, y, r.uniform(24, 70), r.uniform(6, 14));
        fillOnly(cr, pal::WHITE, 0.35);
        ellipse(cr, x + 4, y + 5, r.uniform(18, 50), r.uniform(3, 6));
        fillOnly(cr, 0x9FB0CF, 0.18);
    }
    // Sparkles.
    for (int i = 0; i < H / 3; ++i) {
        cairo_arc(cr, r.uniform(0, W), r.uniform(0, H), r.uniform(0.5, 1.2), 0, 2 * M_PI);
        fillOnly(cr, pal::WHITE, r.uniform(0.4, 0.9));
    }
}

void road(cairo_t* cr, const std::vector<mkmaps::CellRoute>& routes, const Theme& t, Rng& r) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Routes share much of their way: each step between two cells is laid
    // once, and each layer is one stroke, so shared stretches do not darken.
    using Cell = std::pair<int, int>;
    std::vector<std::pair<Cell, Cell>> steps;
    for (const auto& route : routes) {
        if (route.empty()) continue;
        // The Santas come in from above the field, down their column.
        Cell from{route[0].first, -1};
        for (auto c : route) {
            const std::pair<Cell, Cell> step = from < c ? std::pair{from, c} : std::pair{c, from};
            if (std::find(steps.begin(), steps.end(), step) == steps.end()) steps.push_back(step);
            from = c;
        }
    }
    auto centre = [](Cell c) { return std::pair<double, double>{c.first * T + T / 2, c.second * T + T / 2}; };
    auto trace = [&] {
        for (auto [a, b] : steps) {
            auto [ax, ay] = centre(a);
            auto [bx, by] = centre(b);
            cairo_move_to(cr, ax, ay);
            cairo_line_to(cr, bx, by);
        }
    };
    // Santas walk side by side down neighbouring columns: the trodden snow
    // is as wide as a cell, so neighbouring routes make one broad way, and
    // each route leaves a line of boot prints that shows where it bends.
    const double widths[3] = {36, 31, 3.6};
    const uint32_t colours[3] = {0x8E9AB4, 0xAEB9CE, t.roadEdge};
    const double alphas[3] = {0.35, 0.55, 0.7};
    const double prints[2] = {0.01, 7};
    for (int pass = 0; pass < 3; ++pass) {
        cairo_push_group(cr);
        trace();
        rgb(cr, colours[pass]);
        cairo_set_line_width(cr, widths[pass]);
        if (pass == 2) cairo_set_dash(cr, prints, 2, 0);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alphas[pass]);
    }
    // Boot prints along the way.
    for (auto [a, b] : steps) {
        if (r.uniform() < 0.5) continue;
        auto [ax, ay] = centre(a);
        auto [bx, by] = centre(b);
        const double k = r.uniform(0.2, 0.8);
        ellipse(cr, ax + (bx - ax) * k + r.uniform(-5, 5), ay + (by - ay) * k + r.uniform(-5, 5), 1.6, 2.6);
        fillOnly(cr, shade(t.roadEdge, 0.75), 0.5);
    }
}

void pad(cairo_t* cr, int x, int y, const Theme& t) {
    double px = x * T, py = y * T;
    roundRect(cr, px + 2.5, py + 2.5, T - 5, T - 5, 5);
    rgb(cr, t.pad);
    cairo_fill_preserve(cr);
    rgb(cr, t.padEdge);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Paving: four slabs and a light upper edge.
    rgb(cr, shade(t.pad, 0.88));
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, px + T / 2, py + 6);
    cairo_line_to(cr, px + T / 2, py + T - 6);
    cairo_move_to(cr, px + 6, py + T / 2);
    cairo_line_to(cr, px + T - 6, py + T / 2);
    cairo_stroke(cr);
    cairo_move_to(cr, px + 6, py + 5);
    cairo_line_to(cr, px + T - 6, py + 5);
    rgb(cr, pal::WHITE, 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// A rough rock: an irregular rounded outline, a lit upper face and a cap
// of snow.
void rock(cairo_t* cr, double cx, double cy, double rx, double ry, Rng& r) {
    const int n = 9;
    double px[n], py[n];
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n + r.uniform(-0.15, 0.15);
        const double k = r.uniform(0.82, 1.0);
        px[i] = cx + std::cos(a) * rx * k;
        py[i] = cy + std::sin(a) * ry * k * (std::sin(a) > 0 ? 0.8 : 1.0);
    }
    auto outline = [&] {
        cairo_move_to(cr, (px[n - 1] + px[0]) / 2, (py[n - 1] + py[0]) / 2);
        for (int i = 0; i < n; ++i) {
            const int j = (i + 1) % n;
            cairo_curve_to(cr, px[i], py[i], px[i], py[i], (px[i] + px[j]) / 2, (py[i] + py[j]) / 2);
        }
        cairo_close_path(cr);
    };
    outline();
    fillOutline(cr, mix(pal::STONE, 0x6B7388, r.uniform(0, 0.6)), 1.3);
    cairo_save(cr);
    outline();
    cairo_clip(cr);
    ellipse(cr, cx - rx * 0.25, cy - ry * 0.35, rx * 0.8, ry * 0.6);
    fillOnly(cr, pal::WHITE, 0.18);
    // Snow on top, with a soft lower edge.
    cairo_move_to(cr, cx - rx * 1.2, cy - ry * 0.2);
    cairo_curve_to(cr, cx - rx * 0.5, cy - ry * 0.45 + r.uniform(-1, 2), cx + rx * 0.3, cy - ry * 0.1,
                   cx + rx * 1.2, cy - ry * 0.35);
    cairo_line_to(cr, cx + rx * 1.2, cy - ry * 1.5);
    cairo_line_to(cr, cx - rx * 1.2, cy - ry * 1.5);
    cairo_close_path(cr);
    fillOnly(cr, pal::SNOW);
    cairo_restore(cr);
}

void boulder(cairo_t* cr, double cx, double cy, double s, Rng& r) {
    ellipse(cr, cx + 2, cy + s * 0.55, s * 1.05, s * 0.32);
    fillOnly(cr, 0x6F7F9E, 0.3);
    // A big stone and a smaller one beside it, on alternating sides.
    const double side = r.uniform() < 0.5 ? -1 : 1;
    rock(cr, cx - side * s * 0.15, cy - s * 0.1, s * 0.95, s * 0.9, r);
    rock(cr, cx + side * s * 0.55, cy + s * 0.3, s * 0.45, s * 0.38, r);
}

void pond(cairo_t* cr, const std::vector<std::pair<int, int>>& cells, Rng& r) {
    // Snowy bank, then the ice, both as one rounded shape over the cells.
    for (int pass = 0; pass < 2; ++pass) {
        const double grow = pass ? 0 : 4;
        for (auto [x, y] : cells) roundRect(cr, x * T - grow, y * T - grow, T + 2 * grow, T + 2 * grow, 10);
        if (pass == 0) {
            fillOnly(cr, 0xA9BAD6, 0.9);
        } else {
            cairo_pattern_t* g = cairo_pattern_create_linear(0, cells.front().second * T, 0, (cells.back().second + 1) * T);
            cairo_pattern_add_color_stop_rgb(g, 0, 0x8F / 255.0, 0xC4 / 255.0, 0xE8 / 255.0);
            cairo_pattern_add_color_stop_rgb(g, 1, 0x5E / 255.0, 0x93 / 255.0, 0xC6 / 255.0);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
    }
    // Glints and cracks on the ice.
    for (auto [x, y] : cells) {
        double px = x * T, py = y * T;
        if (r.uniform() < 0.6) {
            cairo_move_to(cr, px + r.uniform(4, 14), py + r.uniform(6, 26));
            cairo_line_to(cr, px + r.uniform(18, 28), py + r.uniform(4, 28));
            rgb(cr, pal::WHITE, 0.75);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
        if (r.uniform() < 0.35) {
            cairo_move_to(cr, px + 6, py + 16);
            cairo_line_to(cr, px + 14, py + 13);
            cairo_line_to(cr, px + 19, py + 20);
            cairo_line_to(cr, px + 27, py + 17);
            rgb(cr, 0x3F6F9F, 0.6);
            cairo_set_line_width(cr, 0.8);
            cairo_stroke(cr);
        }
    }
}

void wall(cairo_t* cr, int x, int y, const mkmaps::MapLayout& L) {
    double px = x * T, py = y * T;
    const bool below = y + 1 < L.height() && L.blocked(x, y + 1);
    // The block's top, then its front face where nothing stands in front.
    cairo_rectangle(cr, px, py + 4, T, below ? T - 4 : T - 12);
    fillOnly(cr, 0x9AA3B5);
    if (!below) {
        cairo_rectangle(cr, px, py + T - 8, T, 8);
        fillOnly(cr, 0x6C7489);
        rgb(cr, 0x4D5468);
        cairo_set_line_width(cr, 1);
        for (double bx = px + (y % 2 ? 0 : 8); bx < px + T; bx += 16) {
            cairo_move_to(cr, bx, py + T - 8);
            cairo_line_to(cr, bx, py + T);
        }
        cairo_stroke(cr);
    }
    // Stones on top, and snow on them.
    rgb(cr, 0x7B8397);
    cairo_set_line_width(cr, 1);
    for (int k = 0; k < 2; ++k) {
        cairo_move_to(cr, px, py + 4 + k * 12 + 6);
        cairo_line_to(cr, px + T, py + 4 + k * 12 + 6);
    }
    cairo_stroke(cr);
    roundRect(cr, px + 1, py + 2, T - 2, 9, 4);
    fillOnly(cr, pal::SNOW);
    if (x == 0 || !L.blocked(x - 1, y)) {
        cairo_rectangle(cr, px, py + 4, 1.5, below ? T - 4 : T - 4);
        fillOnly(cr, 0x4D5468, 0.8);
    }
    if (x == C - 1 || !L.blocked(x + 1, y)) {
        cairo_rectangle(cr, px + T - 1.5, py + 4, 1.5, below ? T - 4 : T - 4);
        fillOnly(cr, 0x4D5468, 0.8);
    }
}

void cottages(cairo_t* cr, const std::vector<std::pair<int, int>>& cells, Rng& r) {
    // One roof per run of cells in a row, lit windows facing the road.
    const uint32_t walls[] = {0xB5654A, 0x8A6B9E, 0x5D7FA3, 0xC9A35F};
    size_t i = 0;
    while (i < cells.size()) {
        size_t j = i + 1;
        while (j < cells.size() && cells[j].second == cells[i].second && cells[j].first == cells[j - 1].first + 1) ++j;
        const int n = static_cast<int>(j - i);
        double x = cells[i].first * T, base = cells[i].second * T + T - 2;
        for (int k = 0; k < n; k += 2) {
            int w = std::min(2, n - k);
            ellipse(cr, x + k * T + w * T / 2 + 2, base + 1, w * T / 2, 4);
            fillOnly(cr, 0x6F7F9E, 0.3);
            house(cr, x + k * T + 3, base, w * T - 6, 15, walls[r.next() % 4], pal::RED_DARK, true);
        }
        i = j;
    }
}

void obstacles(cairo_t* cr, const mkmaps::MapLayout& L, const Theme& t, Rng& r) {
    auto groups = clusters(L);
    // Draw from the top of the field down so nearer props overlap farther ones.
    std::vector<std::pair<int, std::pair<int, int>>> trees;  // row-ordered pines and boulders
    for (size_t g = 0; g < groups.size(); ++g) {
        int kind = t.kinds[g % t.kinds.size()];
        const auto& cells = groups[g];
        if (kind == 2 && cells.size() < 3) kind = 1;  // a pond needs room
        switch (kind) {
        case 2: pond(cr, cells, r); break;
        case 3: cottages(cr, cells, r); break;
        case 4:
            for (auto [x, y] : cells) wall(cr, x, y, L);
            break;
        default:
            for (auto c : cells) trees.push_back({kind, c});
        }
    }
    std::stable_sort(trees.begin(), trees.end(), [](auto a, auto b) { return a.second.second < b.second.second; });
    for (auto& [kind, c] : trees) {
        double cx = c.first * T + T / 2, by = c.second * T + T;
        if (kind == 0) {
            ellipse(cr, cx + 3, by - 3, 12, 4);
            fillOnly(cr, 0x6F7F9E, 0.35);
            pineTree(cr, cx + r.uniform(-2, 2), by - 2, r.uniform(34, 42), r.uniform() < 0.12, true);
        } else {
            boulder(cr, cx + r.uniform(-1.5, 1.5), by - 13, r.uniform(13, 15.5), r);
        }
    }
}

void stagePicture(cairo_t* cr, int W, int H, int stage) {
    const auto L = mkmaps::readLayout(layoutPath(stage));
    if (L.height() * T != H) throw std::runtime_error("l_" + std::to_string(stage) + "_tileset: the layout has " +
                                                      std::to_string(L.height()) + " rows, the picture " +
                                                      std::to_string(H / 32));
    const Theme t = themeOf(stage);
    Rng r(4200 + stage);
    ground(cr, W, H, t, r);
    road(cr, roads(L, stage), t, r);
    for (int y = 0; y < L.height(); ++y)
        for (int x = 0; x < C; ++x)
            if (L.placeable(x, y)) pad(cr, x, y, t);
    obstacles(cr, L, t, r);
}

} // namespace

PICTURE("l_1_tileset", 384, 960) { stagePicture(cr, W, H, 1); }
PICTURE("l_2_tileset", 384, 800) { stagePicture(cr, W, H, 2); }
PICTURE("l_3_tileset", 384, 864) { stagePicture(cr, W, H, 3); }
PICTURE("l_4_tileset", 384, 960) { stagePicture(cr, W, H, 4); }
PICTURE("l_5_tileset", 384, 1024) { stagePicture(cr, W, H, 5); }
PICTURE("l_6_tileset", 384, 1280) { stagePicture(cr, W, H, 6); }

PICTURE("fog", 640, 480) {
    // Long banks of mist. The sheets lie side by side and drift, so every
    // bank is drawn again across the opposite edges: the sheet tiles without
    // a seam.
    Rng r(55);
    for (int i = 0; i < 34; ++i) {
        const double cx = r.uniform(0, W), cy = r.uniform(0, H), rad = r.uniform(50, 120), stretch = r.uniform(1.8, 3.2);
        const double a = r.uniform(0.12, 0.22);
        for (int ox = -1; ox <= 1; ++ox)
            for (int oy = -1; oy <= 1; ++oy) {
                cairo_save(cr);
                cairo_translate(cr, cx + ox * W, cy + oy * H);
                cairo_scale(cr, stretch, 1);
                radialGlow(cr, 0, 0, rad, 0xE8F0FF, a);
                cairo_restore(cr);
            }
    }
}

PICTURE("cloud", 217, 78) {
    // Translucent, so the field stays readable under a passing cloud: the
    // puffs are drawn solid in a group and laid down at once (overlaps do
    // not add up), with a fainter halo for a soft edge.
    const double blobs[][3] = {{50, 46, 24}, {88, 33, 29}, {134, 36, 27}, {172, 47, 21}, {108, 50, 24}};
    auto puffs = [&](double grow, double dy) {
        for (auto& b : blobs) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, b[0], b[1] + dy, b[2] + grow, 0, 2 * M_PI);
        }
    };
    cairo_push_group(cr);
    puffs(5, 0);
    fillOnly(cr, pal::WHITE);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.16);

    cairo_push_group(cr);
    puffs(0, 0);
    fillOnly(cr, 0xF4F8FF);
    cairo_save(cr);
    puffs(0, 0);
    cairo_clip(cr);
    puffs(-4, 10);  // shade on the undersides
    fillOnly(cr, 0xC6D3EC);
    cairo_restore(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.5);
}

PICTURE("frame_left", 16, 480) {
    vgradient(cr, 0, 0, W, H, 0x2A3A62, pal::NAVY_DEEP);
    cairo_rectangle(cr, W - 3, 0, 3, H);
    fillOnly(cr, pal::GOLD);
    for (int y = 20; y < H; y += 40) snowflake(cr, 7, y, 4, pal::SNOW, 0.6);
}

PICTURE("frame_right", 240, 480) {
    vgradient(cr, 0, 0, W, H, 0x2A3A62, pal::NAVY_DEEP);
    cairo_rectangle(cr, 0, 0, 3, H);
    fillOnly(cr, pal::GOLD);
    Rng r(66);
    for (int i = 0; i < 30; ++i) snowflake(cr, r.uniform(10, W - 10), r.uniform(0, H), r.uniform(3, 7), pal::SNOW, 0.25);
    // a garland along the top
    cairo_move_to(cr, 0, 6);
    for (int k = 0; k < 6; ++k) cairo_curve_to(cr, k * 40 + 10, 22, k * 40 + 30, 22, k * 40 + 40, 6);
    rgb(cr, pal::GREEN);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    for (int k = 0; k < 6; ++k) {
        cairo_arc(cr, k * 40 + 20, 17, 4, 0, 2 * M_PI);
        fillOutline(cr, k % 2 ? pal::GOLD : pal::RED, 1);
    }
}

PICTURE("locatable", 64, 32) {
    for (int f = 0; f < 2; ++f) {
        double x = f * 32;
        roundRect(cr, x + 2, 2, 28, 28, 5);
        rgb(cr, 0x40E080, f ? 0.2 : 0.4);
        cairo_fill_preserve(cr);
        rgb(cr, f ? 0xA0FFC0 : 0x40E080);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// The deployment side panels: a translucent rounded card with a snow edge.
static void sidePanel(cairo_t* cr, int w, int h, uint32_t fill, double alpha) {
    roundRect(cr, 1, 1, w - 2, h - 2, 8);
    rgb(cr, fill, alpha);
    cairo_fill_preserve(cr);
    rgb(cr, pal::SNOW, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

PICTURE("wselector", 220, 130) {
    sidePanel(cr, W, H, pal::NAVY, 0.55);
    text(cr, "兵器選択", Face::RoundBold, 14, 10, 4, pal::GOLD, 0, pal::NAVY_DEEP, 1.5);
    cairo_rectangle(cr, 8, 24, W - 16, 1.5);
    fillOnly(cr, pal::GOLD, 0.7);
}

PICTURE("wdesc", 220, 120) {
    sidePanel(cr, W, H, pal::NAVY_DEEP, 0.45);
    // The name line sits at the top, the figures under it and the
    // description at the bottom: gold rules in the gaps between their
    // letters (and below the prompt shown before a kind is chosen).
    cairo_rectangle(cr, 8, 29, W - 16, 1.5);
    fillOnly(cr, pal::GOLD, 0.7);
    cairo_rectangle(cr, 8, 71, W - 16, 1);
    fillOnly(cr, pal::GOLD, 0.45);
}
