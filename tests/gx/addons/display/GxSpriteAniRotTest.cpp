#include <gtest/gtest.h>

#include "gx/GxG.h"
#include "gx/addons/display/GxSpriteAniRot.h"
#include "gx/animation/GxAnimationController.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"
#include "gx/system/layer/frames/GxSpriteFrames.h"
#include "gx/util/loaders/CachedGraphics.h"
#include "platform/assets/BitmapAssets.h"
#include "support/GameHarness.h"

using namespace gx;

namespace {
// Four 8 x 8 animation frames side by side, each a different colour.
const std::shared_ptr<platform::BitmapClass>& walkSheet() {
    static const auto cls = platform::BitmapAssets::registerClass("test.AniRotWalk", [](int32_t, int32_t) {
        auto b = std::make_shared<platform::BitmapData>(32, 8, true, 0);
        for (int k = 0; k < 4; ++k) b->fillRect(platform::Rectangle(k * 8 + 2, 2, 4, 4), 0xFF000000u + 0x40u * (k + 1));
        return b;
    });
    return cls;
}
} // namespace

TEST(GxSpriteAniRotTest, BakesOneSheetPerFrameAndPicksTheNearestAngle) {
    test::GameHarness h;
    auto s = make<GxSpriteAniRot>(walkSheet(), 16, 5, 6);
    EXPECT_EQ(s->x, 5);
    EXPECT_DOUBLE_EQ(s->rotations, 22.5);
    ASSERT_EQ(s->cached->size(), 4u);
    EXPECT_EQ(s->framesCache->size(), 4u);
    EXPECT_NE((*s->cached)[0], (*s->cached)[3]);
    EXPECT_EQ(s->frames, 16);  // the last rotation sheet's
    EXPECT_EQ(s->bakedRotationAngle, 0);
    EXPECT_EQ(s->angleIndex, -1);

    // Before the first update no picture is selected.
    s->calcFrame(true);
    EXPECT_EQ(s->frame, nullptr);

    struct Case {
        double angle;
        int index;
    } cases[] = {{10, 0}, {12, 1}, {-20, 15}, {-10, 0}, {355, 0}, {180, 8}, {725, 0}};
    for (const auto& c : cases) {
        s->set_angle(c.angle);
        s->update();
        EXPECT_EQ(s->angleIndex, c.index) << c.angle;
    }

    // dirty only when the rotation frame changes.
    s->set_angle(12);
    s->update();
    s->dirty = false;
    s->set_angle(20);
    s->update();
    EXPECT_FALSE(s->dirty);
    s->set_angle(40);
    s->update();
    EXPECT_TRUE(s->dirty);

    // The animation frame chooses the sheet, the angle its frame.
    s->animation->set_frameIndex(2);
    s->calcFrame(true);
    EXPECT_EQ(s->cachedGraphics, (*s->cached)[2]);
    EXPECT_EQ(s->frame, (*s->framesCache)[2]->frames[2]);

    // Every sheet stays in the cache while the sprite holds it.
    for (const auto& sheet : *s->cached) EXPECT_TRUE(sheet->bitmap && sheet->bitmap->width() > 0);

    s->destroy();
    EXPECT_EQ(s->cached, nullptr);
    EXPECT_EQ(s->framesCache, nullptr);
}

TEST(GxSpriteAniRotTest, EightRotationsOfFourFrames) {
    test::GameHarness h;
    auto s = make<GxSpriteAniRot>(walkSheet(), 8);
    EXPECT_EQ(s->cached->size(), 4u);
    EXPECT_DOUBLE_EQ(s->rotations, 45);
    s->set_angle(100);
    s->update();
    EXPECT_EQ(s->angleIndex, 2);
}
