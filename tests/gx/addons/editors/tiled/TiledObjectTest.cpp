/*
 * Checks how objects in an object group are typed and read: gid references with flip bits and
 * shared tile properties, polyline and polygon point lists, and ellipses. objectOf wraps the XML
 * of one object in a map whose tile set gives tile id 2, which is gid 3, an "hp" property, and
 * returns that object.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TiledFixtures.h"
#include "gx/GxRef.h"
#include "gx/addons/editors/tiled/TiledMap.h"
#include "gx/addons/editors/tiled/TiledObject.h"
#include "gx/addons/editors/tiled/TiledObjectGroup.h"

using namespace gx;
using namespace tiled_test;

namespace {
Ref<TiledObject> objectOf(const std::string& objectXml) {
    auto map = gx::make<TiledMap>(doc(R"(<map width="1" height="1" tilewidth="8" tileheight="8">
      <tileset firstgid="1" name="s" tilewidth="8" tileheight="8"><image source="a" width="32" height="8"/>
        <tile id="2"><properties><property name="hp" value="3"/></properties></tile></tileset>
      <objectgroup name="enemies">)" + objectXml + "</objectgroup></map>"));
    return map->objectGroups.at(0)->objects.at(0);
}
} // namespace

TEST(TiledObject, TileReferencesKeepTheirFlagsAndFindSharedProperties) {
    struct Case { const char* gid; int32_t want; bool h, v, shared; };
    // Only the plain gid 3 finds shared properties; with a flip bit set, in hex or the equal
    // decimal, the gid is kept raw and no properties are found. 1073741827 is 0x40000003, carrying
    // the vertical flag.
    const Case cases[] = {
        {"3", 3, false, false, true},
        {"0x80000003", static_cast<int32_t>(0x80000003u), true, false, false},
        {"2147483651", static_cast<int32_t>(0x80000003u), true, false, false},
        {"1073741827", 0x40000003, false, true, false},
    };
    for (const auto& c : cases) {
        auto o = objectOf(std::string(R"(<object x="1" y="2" gid=")") + c.gid + "\"/>");
        EXPECT_EQ(o->objectType, TiledObject::TILE) << c.gid;
        EXPECT_EQ(o->gid, c.want) << c.gid;
        EXPECT_EQ(o->flippedHorizontally(), c.h) << c.gid;
        EXPECT_EQ(o->flippedVertically(), c.v) << c.gid;
        EXPECT_EQ(o->shared != nullptr, c.shared) << c.gid;
    }
    // An empty gid reads as -1 and leaves the object a rectangle.
    auto plain = objectOf(R"(<object x="1" y="2" gid=""/>)");
    EXPECT_EQ(plain->objectType, TiledObject::RECTANGLE);
    EXPECT_EQ(plain->gid, -1);
    EXPECT_FALSE(plain->flippedHorizontally());
    EXPECT_FALSE(plain->flippedVertically());
}

TEST(TiledObject, ShapesAndPoints) {
    auto line = objectOf(R"(<object name="n" type="t" x="1" y="2"><polyline points="0,0 32,0 32,32"/></object>)");
    EXPECT_EQ(line->objectType, TiledObject::POLYLINE);
    ASSERT_EQ(line->points.size(), 3u);
    EXPECT_EQ(line->points[2]->x, 32);
    EXPECT_EQ(line->points[2]->y, 32);
    EXPECT_EQ(line->name, "n");
    EXPECT_EQ(line->type, "t");

    // The double space yields an empty middle token whose coordinates are NaN, and "3" without a
    // comma leaves y as NaN, so there is one point per space-separated token.
    auto gap = objectOf(R"(<object x="1" y="2"><polygon points="1,2  3"/></object>)");
    EXPECT_EQ(gap->objectType, TiledObject::POLYGON);
    ASSERT_EQ(gap->points.size(), 3u);
    EXPECT_TRUE(std::isnan(gap->points[1]->x));
    EXPECT_EQ(gap->points[2]->x, 3);
    EXPECT_TRUE(std::isnan(gap->points[2]->y));

    // A shape child sets the type even when a gid is present, and gid and shared are still filled
    // in.
    auto ellipse = objectOf(R"(<object x="1" y="2" gid="3"><ellipse/></object>)");
    EXPECT_EQ(ellipse->objectType, TiledObject::ELLIPSE);
    EXPECT_EQ(ellipse->gid, 3);
    EXPECT_TRUE(ellipse->shared);
}
