/*
 * Tests the grid route search that sends enemies down a 12-column field. findFallPath searches
 * from a start cell with eight-way moves until it reaches row height - 1, with goalX steering the
 * choice, and returns cells or nullopt. A row at or past the end of the data counts as free.
 * toTDGamePath and toZigZagPath turn that route into 32-pixel centres or cells, adding a corner
 * before each diagonal step on its free side. findPath combines both, and on failure gives the
 * start point alone. canFall checks a single column.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/td/algorithm/TDGameFindPath.h"
#include "gx/util/GxTrace.h"

using game::TDGameFindPath;
using Cell = TDGameFindPath::Cell;
using Route = TDGameFindPath::Route;

namespace {

// Rows of 12 (or any width) drawn as text: '#' blocked, anything else free.
std::vector<int32_t> cells(std::initializer_list<const char*> rows) {
    std::vector<int32_t> out;
    for (const char* r : rows)
        for (const char* p = r; *p; ++p) out.push_back(*p == '#' ? 1 : 0);
    return out;
}

// Flattens way points to (x, y) pairs so whole routes compare in one EXPECT_EQ.
std::vector<std::pair<double, double>> xy(const TDGameFindPath::Points& pts) {
    std::vector<std::pair<double, double>> out;
    for (const auto& p : pts) out.emplace_back(p->x, p->y);
    return out;
}

// One table row: the grid, the search height (one more than the drawn rows when the goal row lies
// past the data), the start cell, the goal column and the expected route, or nullopt for none.
struct SearchCase {
    const char* name;
    std::vector<int32_t> cells;
    int32_t height, startX, startY, goalX;
    std::optional<Route> route;
};

} // namespace

TEST(TDGameFindPath, SearchTable) {
    const char* open = "............";
    // In the blocked-diagonal case the step (5,0)->(4,1) has both (4,0) and (5,1) blocked and is
    // refused, while (5,0)->(6,1) passes the free (6,0) and is taken. A start on row height - 1
    // already ends the search, whatever goalX is.
    const std::vector<SearchCase> cases = {
        {"straight down an open field", cells({open, open}), 3, 5, 0, 5, Route{{5, 0}, {5, 1}, {5, 2}}},
        {"diagonals towards the goal column", cells({open, open, open}), 4, 2, 0, 5,
         Route{{2, 0}, {3, 1}, {4, 2}, {5, 3}}},
        {"detour around a wall with one gap", cells({open, ".###########", open}), 4, 6, 0, 6,
         Route{{6, 0}, {5, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 1}, {1, 2}, {2, 3}}},
        {"a diagonal between two blocked neighbours is refused", cells({"....#.......", ".....#......"}), 3, 5, 0, 4,
         Route{{5, 0}, {6, 1}, {5, 2}}},
        {"a start on the goal row is the whole route", cells({open, open}), 3, 7, 2, 0, Route{{7, 2}}},
        {"a blocked start cell is still left", cells({".....#......", open}), 3, 5, 0, 5,
         Route{{5, 0}, {5, 1}, {5, 2}}},
        {"a full wall has no route", cells({open, "############", open}), 4, 3, 0, 3, std::nullopt},
        {"a start off the grid has no route", cells({open, open}), 3, 12, 0, 5, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = c.cells;
        // Width is 12 in every case; the cells vector is passed by const reference and compared
        // afterwards.
        auto route = TDGameFindPath::findFallPath(c.cells, 12, c.height, c.startX, c.startY, c.goalX);
        EXPECT_EQ(route, c.route);
        EXPECT_EQ(c.cells, before);  // the caller's cells are never changed
    }
}

TEST(TDGameFindPath, EqualScoresExpandInQueueOrder) {
    std::vector<Cell> expanded;
    auto route = TDGameFindPath::findFallPath(cells({"............", "............"}), 12, 3, 5, 0, 5, &expanded);
    ASSERT_TRUE(route);
    // From (5,0) on an open field of height 3, (5,1) is expanded first; (4,1), (6,1) and (5,2)
    // then leave the queue in the order they entered it, and expanding (5,2), on the last row,
    // ends the search.
    EXPECT_EQ(expanded, (std::vector<Cell>{{5, 0}, {5, 1}, {4, 1}, {6, 1}, {5, 2}}));
}

TEST(TDGameFindPath, CornerWayPointsFollowTheFreeSide) {
    // (1,0)->(0,1): (1,1) is blocked, so the corner is (0,0); (1,2)->(2,3):
    // (1,3) lies past the data and counts as free.
    auto c = cells({"............", ".###########", "............"});
    auto route = TDGameFindPath::findFallPath(c, 12, 4, 6, 0, 6);
    ASSERT_TRUE(route);
    // Each cell maps to its centre x*32+16, y*32+16, so (6,0) becomes (208,16); the route's 9
    // cells plus 3 corners give 12 points.
    auto pts = TDGameFindPath::toTDGamePath(c, *route, 12, 32);
    EXPECT_EQ(xy(pts), (std::vector<std::pair<double, double>>{{208, 16},
                                                                 {176, 16},
                                                                 {144, 16},
                                                                 {112, 16},
                                                                 {80, 16},
                                                                 {48, 16},
                                                                 {16, 16},
                                                                 {16, 48},
                                                                 {16, 80},
                                                                 {48, 80},
                                                                 {48, 112},
                                                                 {80, 112}}));
    // By default findPath gives the same 12 points; with false it keeps only the 9 cell centres.
    EXPECT_EQ(TDGameFindPath::findPath(c, 12, 4, 6, 0, 6, 32).size(), 12u);
    EXPECT_EQ(xy(TDGameFindPath::findPath(c, 12, 4, 6, 0, 6, 32, false)).front(), (std::pair<double, double>{208, 16}));
    EXPECT_EQ(TDGameFindPath::findPath(c, 12, 4, 6, 0, 6, 32, false).size(), 9u);

    std::vector<std::string> lines;
    // The trace hook is swapped for a collector and restored right after the call, so later code
    // traces as before.
    auto saved = gx::GxTrace::function;
    gx::GxTrace::function = [&](const std::string& s, const gx::GxTraceInfo*) { lines.push_back(s); };
    auto zig = TDGameFindPath::toZigZagPath(c, *route, 12);
    gx::GxTrace::function = saved;
    EXPECT_EQ(lines.size(), 3u);  // one line per diagonal step
    // The corners (0,0), (0,2) and (1,3) are the cells inserted before the three diagonal steps.
    EXPECT_EQ(zig, (Route{{6, 0}, {5, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 3},
                          {2, 3}}));
}

TEST(TDGameFindPath, AFailedSearchAnswersTheStartAloneAndSaysSo) {
    std::vector<std::string> lines;
    auto saved = gx::GxTrace::function;
    gx::GxTrace::function = [&](const std::string& s, const gx::GxTraceInfo*) { lines.push_back(s); };
    auto c = cells({"............", "############"});
    // Row 1 is a full wall and height 3 puts the goal row beyond it, so the search fails and
    // findPath returns the start's centre, 4*32+16 = 144 by 16, after tracing one line.
    auto pts = TDGameFindPath::findPath(c, 12, 3, 4, 0, 4, 32);
    gx::GxTrace::function = saved;
    EXPECT_EQ(xy(pts), (std::vector<std::pair<double, double>>{{144, 16}}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no route"), std::string::npos);
}

TEST(TDGameFindPath, CanFallLooksDownTheColumnToTheEndOfTheData) {
    auto c = cells({"............", "............", "...#........"});
    // canFall(c, 12, 4, x, y): column 2 is free down to row 3, which lies past the data; column 3
    // meets the wall at (3,2) from row 0; from (3,2) itself the answer is true, so the start
    // cell's own value does not count.
    EXPECT_TRUE(TDGameFindPath::canFall(c, 12, 4, 2, 0));
    EXPECT_FALSE(TDGameFindPath::canFall(c, 12, 4, 3, 0));
    EXPECT_TRUE(TDGameFindPath::canFall(c, 12, 4, 3, 2));
}
