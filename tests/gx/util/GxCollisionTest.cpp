#include <gtest/gtest.h>

#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/GxSprite.h"
#include "gx/group/GxGroup.h"
#include "gx/tile/GxTileblock.h"
#include "gx/util/GxBitmapDataPool.h"
#include "gx/util/GxCollision.h"
#include "gx/util/GxPoint.h"
#include "gx/util/GxRect.h"
#include "support/GameHarness.h"

using namespace gx;

namespace {

struct CollisionTest : ::testing::Test {
    test::GameHarness h;
    void TearDown() override {
        GxBitmapDataPool::clear();
        GxBitmapDataPool::set_maxLength(8);
    }
    static Ref<GxSprite> square(double x, double y, uint32_t color = 0xFFFF0000u, int size = 10) {
        auto s = make<GxSprite>(x, y);
        s->makeGraphic(size, size, color, true);
        return s;
    }
};

} // namespace

TEST_F(CollisionTest, PixelPerfectWorkedCases) {
    EXPECT_TRUE(GxCollision::pixelPerfectCheck(square(0, 0), square(9, 9)));       // overlap 1 x 1
    EXPECT_FALSE(GxCollision::pixelPerfectCheck(square(0, 0), square(9.5, 9.5)));  // 0.5 x 0.5
    EXPECT_FALSE(GxCollision::pixelPerfectCheck(square(0, 0), square(10, 0)));
    EXPECT_TRUE(GxG::pixelPerfectOverlap(square(0, 0), square(5, 5)));

    // Tolerances against a half-transparent sprite.
    struct Case {
        uint32_t color;
        int tolerance;
        bool hit;
    } cases[] = {
        {0x00FF0000u, 0, true}, {0x00FF0000u, 1, false}, {0x80FF0000u, 1, true},
        {0x80FF0000u, 255, false}, {0xFFFF0000u, 255, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GxCollision::pixelPerfectCheck(square(0, 0), square(5, 5, c.color), c.tolerance), c.hit)
            << std::hex << c.color << " " << std::dec << c.tolerance;
}

TEST_F(CollisionTest, PlacedAsTheCameraShowsThem) {
    // Scroll factor 0.5 under a scroll of 15: placed int(7.5) = 7 to the left.
    GxG::camera->scroll->set(15, 0);
    auto fixed = square(0, 0);
    fixed->scrollFactor->set(0, 0);
    auto half = square(17, 0);
    half->scrollFactor->set(0.5, 0.5);
    EXPECT_FALSE(GxCollision::pixelPerfectCheck(half, fixed));  // at 10: edges touch
    half->set_x(16);
    EXPECT_TRUE(GxCollision::pixelPerfectCheck(half, fixed));
    // The frame size counts, not the scale.
    GxG::camera->scroll->set(0, 0);
    auto big = square(15, 0);
    big->scale->set(3, 3);
    EXPECT_FALSE(GxCollision::pixelPerfectCheck(big, square(0, 0)));
}

TEST_F(CollisionTest, TurnedSpritesAreTestedTurned) {
    // A 10 x 10 square turned 45 degrees about its centre reaches to x 12.07
    // at its middle row; unturned it ends at x 10.
    auto turned = square(0, 0);
    turned->set_angle(45);
    auto other = square(10.5, 0);
    EXPECT_TRUE(GxCollision::pixelPerfectCheck(turned, other));
    EXPECT_FALSE(GxCollision::pixelPerfectCheck(square(0, 0), other));
    // The turned square no longer fills its top-right corner.
    auto corner = square(9, -9);
    EXPECT_TRUE(GxCollision::pixelPerfectCheck(square(0, 0), corner));
    EXPECT_FALSE(GxCollision::pixelPerfectCheck(turned, corner));
    // Both scratch bitmaps went back to the pool, and the next check reuses them.
    EXPECT_EQ(GxBitmapDataPool::length, 2);
    GxCollision::pixelPerfectCheck(turned, other);
    EXPECT_EQ(GxBitmapDataPool::length, 2);
}

TEST_F(CollisionTest, FramesReachingPastTheirBitmapReadAsTransparent) {
    auto a = square(0, 0);
    a->frameWidth = a->frameHeight = 30;  // a frame larger than its picture
    auto b = square(20, 20);
    EXPECT_FALSE(GxCollision::pixelPerfectCheck(a, b));
    EXPECT_TRUE(GxCollision::pixelPerfectCheck(a, square(5, 5)));
    EXPECT_TRUE(GxCollision::pixelPerfectCheck(a, b, 0));  // tolerance 0 counts any overlap
}

TEST_F(CollisionTest, PointCheck) {
    auto s = square(10, 10, 0xFFFFFFFFu);
    EXPECT_TRUE(GxCollision::pixelPerfectPointCheck(15, 15, s));
    // The far edge is inside the box, but its pixel lies past the frame.
    EXPECT_FALSE(GxCollision::pixelPerfectPointCheck(20, 20, s));
    EXPECT_FALSE(GxCollision::pixelPerfectPointCheck(21, 15, s));
    // The frame's alpha times the sprite's, truncated.
    s->set_alpha(0.5);
    s->calcFrame(true);
    const int a = static_cast<int>(s->framePixels->getPixel32(5, 5) >> 24);
    EXPECT_TRUE(GxCollision::pixelPerfectPointCheck(15, 15, s, static_cast<int>(a * 0.5)));
    EXPECT_FALSE(GxCollision::pixelPerfectPointCheck(15, 15, s, static_cast<int>(a * 0.5) + 1));
}

TEST_F(CollisionTest, CameraWalls) {
    auto rectOf = [](const Ref<GxBasic>& b) {
        auto o = std::static_pointer_cast<GxObject>(b);
        return std::vector<double>{o->x, o->y, o->width, o->height};
    };
    auto inside = GxCollision::createCameraWall(GxG::camera, GxCollision::CAMERA_WALL_INSIDE, 10, true);
    ASSERT_EQ(inside->length, 4);
    EXPECT_EQ(rectOf(inside->members[0]), (std::vector<double>{0, 10, 10, 460}));
    EXPECT_EQ(rectOf(inside->members[1]), (std::vector<double>{630, 10, 10, 460}));
    EXPECT_EQ(rectOf(inside->members[2]), (std::vector<double>{0, 0, 640, 10}));
    EXPECT_EQ(rectOf(inside->members[3]), (std::vector<double>{0, 470, 640, 10}));
    EXPECT_EQ(GxG::worldBounds->width, 640);
    auto wall = std::static_pointer_cast<GxObject>(inside->members[0]);
    EXPECT_TRUE(wall->immovable);
    EXPECT_FALSE(wall->active());

    GxG::camera->y = 100;
    auto outside = GxCollision::createCameraWall(GxG::camera, GxCollision::CAMERA_WALL_OUTSIDE, 10);
    EXPECT_EQ(rectOf(outside->members[3]), (std::vector<double>{-10, 580, 660, 10}));
    EXPECT_EQ(GxCollision::createCameraWall(GxG::camera, 7, 10)->length, 0);
}

TEST_F(CollisionTest, BitmapPoolReuseAndEviction) {
    auto fresh = GxBitmapDataPool::get(16, 16);
    EXPECT_EQ(fresh->width(), 16);
    EXPECT_TRUE(fresh->transparent());
    EXPECT_EQ(fresh->getPixel32(3, 3), 0xFFFFFFFFu);

    auto big = std::make_shared<platform::BitmapData>(32, 32, true, 0xFF00FF00u);
    GxBitmapDataPool::put(big);
    EXPECT_NE(GxBitmapDataPool::get(16, 16, true, std::nullopt, true), big);  // not exactly 16 x 16
    EXPECT_EQ(GxBitmapDataPool::length, 1);
    EXPECT_NE(GxBitmapDataPool::get(16, 16, false), big);  // not opaque
    auto reused = GxBitmapDataPool::get(16, 16, true, 0u);
    EXPECT_EQ(reused, big);
    EXPECT_EQ(GxBitmapDataPool::length, 0);
    EXPECT_EQ(reused->getPixel32(15, 15), 0u);            // the requested area is cleared
    EXPECT_EQ(reused->getPixel32(16, 16), 0xFF00FF00u);   // the rest keeps its pixels

    // Newest first; a ninth put releases the oldest.
    std::vector<std::shared_ptr<platform::BitmapData>> kept;
    for (int i = 0; i < 9; ++i) {
        kept.push_back(std::make_shared<platform::BitmapData>(8, 8));
        GxBitmapDataPool::put(kept.back());
    }
    EXPECT_EQ(GxBitmapDataPool::length, 8);
    EXPECT_TRUE(kept[0]->disposed());
    EXPECT_EQ(GxBitmapDataPool::head()->bmd, kept[8]);
    EXPECT_EQ(GxBitmapDataPool::get(4, 4), kept[8]);

    GxBitmapDataPool::set_maxLength(2);  // 7 held: the five oldest go
    EXPECT_EQ(GxBitmapDataPool::length, 2);
    EXPECT_TRUE(kept[5]->disposed());
    EXPECT_FALSE(kept[6]->disposed());
    EXPECT_EQ(GxBitmapDataPool::tail()->bmd, kept[6]);

    GxBitmapDataPool::set_maxLength(1);
    auto last = std::make_shared<platform::BitmapData>(8, 8);
    GxBitmapDataPool::put(last);
    EXPECT_TRUE(kept[7]->disposed());
    EXPECT_EQ(GxBitmapDataPool::head()->bmd, last);
    EXPECT_EQ(GxBitmapDataPool::tail()->bmd, last);

    // No room at all: a put releases the bitmap at once.
    GxBitmapDataPool::set_maxLength(0);
    EXPECT_EQ(GxBitmapDataPool::length, 0);
    auto none = std::make_shared<platform::BitmapData>(8, 8);
    GxBitmapDataPool::put(none);
    EXPECT_TRUE(none->disposed());
    EXPECT_EQ(GxBitmapDataPool::head(), nullptr);
}
