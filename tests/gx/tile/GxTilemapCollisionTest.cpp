#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/GxSprite.h"
#include "gx/group/GxGroup.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"
#include "gx/tile/GxTilemap.h"
#include "gx/util/GxPoint.h"
#include "gx/util/GxRect.h"
#include "gx/util/loaders/CachedGraphics.h"
#include "support/GameHarness.h"
#include "support/TestAccess.h"

using namespace gx;

namespace {

// Tile 0 is empty, every other index solid; tiles of `size` pixels in one row
// of a sheet whose tile k is filled with colour 0xFF0000k0 + k.
struct TileMapTest : ::testing::Test {
    test::GameHarness h;

    static Ref<GxTilemap> map(int w, int hgt, std::vector<int32_t> cells, int size = 10) {
        auto bmp = std::make_shared<platform::BitmapData>(4 * size, size, true, 0);
        for (int k = 0; k < 4; ++k)
            bmp->fillRect(platform::Rectangle(k * size, 0, size, size), 0xFF000000u + 0x10u * k + k);
        auto m = make<GxTilemap>();
        m->widthInTiles = w;
        m->heightInTiles = hgt;
        m->loadMap(std::move(cells), bmp, size, size, GxTilemap::OFF, 0, 1);
        m->setTileProperties(0, GxObject::NONE);
        return m;
    }
    static Ref<GxObject> box(double x, double y, double w = 10, double hgt = 10) { return make<GxObject>(x, y, w, hgt); }
    static std::vector<std::pair<double, double>> xy(const GxTilemap::Path& path) {
        std::vector<std::pair<double, double>> out;
        for (const auto& p : path) out.emplace_back(p->x, p->y);
        return out;
    }
    using XY = std::vector<std::pair<double, double>>;
};

} // namespace

TEST_F(TileMapTest, ObjectAgainstSolidCells) {
    // 3 x 3 cells of 10, solid only in the middle (10..20, 10..20).
    auto m = map(3, 3, {0, 0, 0, 0, 1, 0, 0, 0, 0});
    struct Case {
        double x, y, w, hgt;
        bool hit;
    } cases[] = {
        {0, 10, 10, 10, false},    // right edge on the cell's left edge
        {1, 10, 10, 10, true},     // one unit more
        {20, 10, 10, 10, false},   // left edge on the cell's right edge
        {5, 5, 20, 20, true},      // larger than a cell, over four cells
        {-50, -50, 10, 10, false}, // off the map
        {100, 100, 5, 5, false},
    };
    for (const auto& c : cases) {
        auto o = box(c.x, c.y, c.w, c.hgt);
        EXPECT_EQ(m->overlaps(o), c.hit) << c.x << "," << c.y;
        EXPECT_EQ(o->overlaps(m), c.hit) << c.x << "," << c.y;  // the map always does the testing
    }
    // As if the map stood elsewhere; it does not move.
    EXPECT_TRUE(m->overlapsAt(100, 100, box(111, 111)));
    EXPECT_EQ(m->x, 0);
    EXPECT_FALSE(m->overlapsAt(100, 100, box(1, 10)));
}

TEST_F(TileMapTest, ATileCallbackMayGiveItsTileANewOne) {
    // The callback reads a value it holds after replacing itself: a callback
    // freed while it runs shows under the address sanitizer.
    auto m = map(3, 1, {2, 1, 0});
    auto held = std::make_shared<int>(1);
    int first = 0, second = 0;
    m->setTileProperties(2, GxObject::NONE, [&, held](const Ref<GxObject>&, const Ref<GxObject>&) {
        m->setTileProperties(2, GxObject::NONE, [&](const Ref<GxObject>&, const Ref<GxObject>&) { ++second; });
        first += *held;
    });
    auto o = box(0, 0, 10, 10);
    m->overlaps(o);
    m->overlaps(o);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(TileMapTest, CallbacksFiltersAndMapIndex) {
    auto m = map(3, 1, {2, 1, 0});
    m->setTileProperties(2, GxObject::NONE);  // a trigger: not solid, with a callback
    int triggered = 0, solidHits = 0;
    m->setTileProperties(2, GxObject::NONE, [&](const Ref<GxObject>&, const Ref<GxObject>&) { ++triggered; });
    m->setTileProperties(1, GxObject::ANY, [&](const Ref<GxObject>&, const Ref<GxObject>&) { ++solidHits; });
    auto o = box(0, 0, 30, 10);
    auto never = [](const Ref<GxObject>&, const Ref<GxObject>&) { return false; };
    EXPECT_FALSE(m->overlapsWithCallback(o, never));
    EXPECT_EQ(solidHits, 0);
    EXPECT_EQ(triggered, 1);  // the non-solid cell still runs its callback
    EXPECT_TRUE(m->overlapsWithCallback(o));
    EXPECT_EQ(solidHits, 1);
    EXPECT_EQ(gx::TestAccess::tileObjects(*m)[1]->mapIndex, 1);

    // A filter class keeps the callback to its own kind of object.
    solidHits = 0;
    m->setTileProperties(1, GxObject::ANY, [&](const Ref<GxObject>&, const Ref<GxObject>&) { ++solidHits; },
                         classOf<GxSprite>());
    EXPECT_TRUE(m->overlaps(box(0, 0, 30, 10)));
    EXPECT_EQ(solidHits, 0);
    auto s = make<GxSprite>(0, 0);
    s->makeGraphic(30, 10);
    EXPECT_TRUE(m->overlaps(s));
    EXPECT_EQ(solidHits, 1);
}

TEST_F(TileMapTest, GroupsNestedGroupsAndOtherKinds) {
    auto m = map(3, 3, {0, 0, 0, 0, 1, 0, 0, 0, 0});
    auto group = make<GxGroup>();
    EXPECT_FALSE(m->overlaps(group));
    group->add(box(100, 100));
    auto inner = make<GxGroup>();
    group->add(inner);
    EXPECT_FALSE(m->overlaps(group));
    inner->add(box(12, 12, 2, 2));
    EXPECT_TRUE(m->overlaps(group));
    EXPECT_TRUE(box(200, 200)->overlaps(m) == false);
    // A plain engine object is no partner: false, and no endless hand-back.
    auto plain = make<GxBasic>();
    EXPECT_FALSE(m->overlaps(plain));
    EXPECT_FALSE(m->overlapsAt(0, 0, plain));
}

TEST_F(TileMapTest, PointsBoundsAndCameraFollow) {
    auto m = map(3, 2, {1, 0, 1, 0, 1, 0});
    EXPECT_TRUE(m->overlapsPoint(GxPoint::weak(5, 5)));
    EXPECT_FALSE(m->overlapsPoint(GxPoint::weak(15, 5)));
    // Past the right edge is off the map, not the next row's first cell.
    EXPECT_FALSE(m->overlapsPoint(GxPoint::weak(35, 5)));
    EXPECT_FALSE(m->overlapsPoint(GxPoint::weak(-5, 5)));
    EXPECT_FALSE(m->overlapsPoint(GxPoint::weak(5, 25)));
    // Screen space: the point is moved by the camera's scroll.
    GxG::camera->scroll->set(10, 0);
    auto p = GxPoint::get(15, 15);
    EXPECT_TRUE(m->overlapsPoint(p, true));  // cell (1, 1), where the camera shows it
    EXPECT_EQ(p->x, 5);
    EXPECT_FALSE(m->overlapsPoint(GxPoint::get(5, 15), true));

    auto bounds = m->getBounds();
    EXPECT_EQ(bounds->width, 30);
    EXPECT_EQ(bounds->height, 20);

    auto wide = map(10, 10, std::vector<int32_t>(100, 0), 32);
    wide->follow(nullptr, 1);
    EXPECT_EQ(GxG::camera->bounds->x, 32);
    EXPECT_EQ(GxG::camera->bounds->x + GxG::camera->bounds->width, 288);
}

TEST_F(TileMapTest, CellToSprite) {
    auto m = map(3, 1, {0, 2, 1});
    auto empty = m->tileToGxSprite(0, 0, 3);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->get_pixels()->getPixel32(5, 5), 0u);
    EXPECT_EQ(m->getTile(0, 0), 3);
    auto two = m->tileToGxSprite(1, 0, -1);
    EXPECT_EQ(two->get_pixels()->getPixel32(5, 5), 0xFF000022u);
    EXPECT_EQ(two->x, 10);
    EXPECT_EQ(m->getTile(1, 0), 2);
    EXPECT_EQ(m->tileToGxSprite(3, 0), nullptr);  // off the map
    EXPECT_EQ(m->tileToGxSprite(-1, 0), nullptr);
}

TEST_F(TileMapTest, CollideStandsAnObjectOnTheFloor) {
    // A floor row at y 20..30.
    auto m = map(4, 3, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1});
    auto o = box(12, 12, 6, 10);
    o->last->set(12, 8);
    o->velocity->set(0, 100);
    EXPECT_TRUE(GxG::collide(o, m));
    EXPECT_EQ(o->y, 10);
    EXPECT_EQ(o->velocity->y, 0);
    EXPECT_TRUE(o->isTouching(GxObject::FLOOR));

    // Resting on it, nothing more happens; walking off the edge is free.
    o->last->set(12, 10);
    EXPECT_FALSE(GxG::collide(o, m));
    auto off = box(50, 12, 6, 10);
    off->last->set(50, 8);
    EXPECT_FALSE(GxG::collide(off, m));
    EXPECT_EQ(off->y, 12);
}

TEST_F(TileMapTest, PathsOnSmallGrids) {
    // Open row: one point per cell, or just the two ends once thinned.
    auto row = map(3, 1, {0, 0, 0});
    EXPECT_EQ(xy(*row->findPath(GxPoint::get(5, 5), GxPoint::get(25, 5), false)), (XY{{5, 5}, {15, 5}, {25, 5}}));
    EXPECT_EQ(xy(*row->findPath(GxPoint::get(4, 5), GxPoint::get(27, 5))), (XY{{4, 5}, {27, 5}}));
    // Off the straight line the middle point stays.
    EXPECT_EQ(xy(*row->findPath(GxPoint::get(4, 6), GxPoint::get(27, 5))), (XY{{4, 6}, {15, 5}, {27, 5}}));

    // 3 x 3 open: the walk back prefers left over the upper-left diagonal.
    auto open = map(3, 3, std::vector<int32_t>(9, 0));
    EXPECT_EQ(xy(*open->findPath(GxPoint::get(5, 5), GxPoint::get(25, 15), false)),
              (XY{{5, 5}, {15, 15}, {25, 15}}));
    EXPECT_EQ(xy(*open->findPath(GxPoint::get(5, 5), GxPoint::get(25, 25))), (XY{{5, 5}, {25, 25}}));

    // A diagonal squeezing between two solid corners needs the wide flag off.
    auto squeeze = map(2, 2, {0, 1, 1, 0});
    EXPECT_FALSE(squeeze->findPath(GxPoint::get(5, 5), GxPoint::get(15, 15)));
    EXPECT_EQ(xy(*squeeze->findPath(GxPoint::get(5, 5), GxPoint::get(15, 15), true, false, false)),
              (XY{{5, 5}, {15, 15}}));

    // Around a wall: 4 x 3 with a wall in column 1 open only at the bottom.
    auto wall = map(4, 3, {0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0});
    // Wide diagonals keep off the wall's corners: down, across, up.
    EXPECT_EQ(xy(*wall->findPath(GxPoint::get(5, 5), GxPoint::get(25, 5))),
              (XY{{5, 5}, {5, 25}, {25, 25}, {25, 5}}));
    // Line of sight thinning drops the corners that the sampled ray sees past.
    EXPECT_EQ(xy(*wall->findPath(GxPoint::get(5, 5), GxPoint::get(35, 5), true, true)),
              (XY{{5, 5}, {5, 25}, {35, 5}}));
}

TEST_F(TileMapTest, NoPathIsNone) {
    auto m = map(3, 1, {0, 1, 0});
    EXPECT_FALSE(m->findPath(GxPoint::get(5, 5), GxPoint::get(25, 5)));   // unreachable
    EXPECT_FALSE(m->findPath(GxPoint::get(15, 5), GxPoint::get(25, 5)));  // solid start
    EXPECT_FALSE(m->findPath(GxPoint::get(5, 5), GxPoint::get(15, 5)));   // solid end
    EXPECT_FALSE(m->findPath(GxPoint::get(5, 5), GxPoint::get(45, 5)));   // off the map
    EXPECT_FALSE(m->findPath(GxPoint::get(-5, 5), GxPoint::get(5, 5)));
    EXPECT_FALSE(m->computePathDistance(0, 2, true));
    EXPECT_FALSE(m->computePathDistance(0, 2, true, false));  // flooding everything does not help
    EXPECT_FALSE(m->computePathDistance(0, 3, true));         // no such cell

    auto open = map(3, 3, std::vector<int32_t>(9, 0));
    auto stopped = open->computePathDistance(0, 1, true);
    auto flooded = open->computePathDistance(0, 1, true, false);
    ASSERT_TRUE(stopped && flooded);
    EXPECT_EQ((*flooded), (std::vector<int32_t>{0, 1, 2, 1, 1, 2, 2, 2, 2}));
    // The end was the first cell of the first wave: the flood stopped there.
    EXPECT_EQ((*stopped)[4], 1);
    EXPECT_EQ((*stopped)[8], -1);
}

TEST_F(TileMapTest, Rays) {
    auto m = map(3, 1, {0, 0, 1});
    auto hit = GxPoint::get();
    EXPECT_TRUE(m->ray(GxPoint::get(5, 5), GxPoint::get(15, 5), hit));
    // One step long into the solid cell: the end is never sampled.
    EXPECT_TRUE(m->ray(GxPoint::get(15, 5), GxPoint::get(25, 5), hit));
    EXPECT_FALSE(m->ray(GxPoint::get(5, 5), GxPoint::get(28, 5), hit));
    EXPECT_DOUBLE_EQ(hit->x, 20);
    EXPECT_DOUBLE_EQ(hit->y, 5);
    EXPECT_TRUE(m->ray(GxPoint::get(5, 5), GxPoint::get(5, 5), hit));  // no samples

    // The impact is relative to the map's position.
    m->set_x(100);
    m->set_y(50);
    EXPECT_FALSE(m->ray(GxPoint::get(105, 55), GxPoint::get(128, 55), hit));
    EXPECT_DOUBLE_EQ(hit->x, 20);
    EXPECT_DOUBLE_EQ(hit->y, 5);

    // Along the map's far edges: samples on them belong to no cell.
    auto solid = map(2, 2, {1, 1, 1, 1});
    EXPECT_TRUE(solid->ray(GxPoint::get(20, -5), GxPoint::get(20, 30), hit));
    EXPECT_TRUE(solid->ray(GxPoint::get(-5, 20), GxPoint::get(30, 20), hit));

    // A line entering a solid cell through its corner is blocked.
    auto corner = map(2, 2, {0, 1, 0, 0});
    EXPECT_FALSE(corner->ray(GxPoint::get(-2, 22), GxPoint::get(22, -2), hit));
    EXPECT_DOUBLE_EQ(hit->x, 16);
    EXPECT_DOUBLE_EQ(hit->y, 4);
}
