/*
 * Tests GxAnimationController on a sprite cut into eight 8 x 8 frames, with each update taking
 * 0.016 s. The tests cover frame timing with carried remainders, one-shot animations, the rules of
 * add and play, frame index wrapping and callbacks, and clones sharing a frame list. They also
 * cover GxPrerotatedAnimation's mapping of angles to baked frames.
 */
#include <gtest/gtest.h>

#include "gx/GxG.h"
#include "gx/GxSprite.h"
#include "gx/animation/GxAnimationController.h"
#include "gx/animation/GxPrerotatedAnimation.h"
#include "support/GameHarness.h"
#include "support/TestAccess.h"

using namespace gx;

namespace {
struct AnimationTest : ::testing::Test {
    test::GameHarness h;
    Ref<GxSprite> s;
    GxAnimationController* anim = nullptr;
    void SetUp() override {
        GxG::elapsed = 0.016;
        s = make<GxSprite>();
        // A strip of eight 8 x 8 frames.
        s->loadGraphic(GraphicSource(std::make_shared<platform::BitmapData>(64, 8, true, 0xFFFFFFFF)), true);
        anim = s->animation.get();
    }
    // Maps the sprite's current frame back to its index in the strip.
    int32_t shown() { return anim->getFrameIndex(s->frame); }
};
} // namespace

TEST_F(AnimationTest, FrameTimingCarriesRemainders) {
    // At 30 fps a frame lasts about 0.0333 s. Step 3 reaches 0.048, advances and carries 0.0147.
    // Steps 5, 7 and 9 each cross the next 0.0333, so with the remainders carried, advances come
    // every second step.
    anim->add("run", {0, 1, 2, 3, 4, 5, 6, 7}, 30);
    anim->play(std::string("run"));
    std::vector<int> advancedAt;
    int last = shown();
    for (int step = 1; step <= 9; ++step) {
        s->update();
        if (shown() != last) advancedAt.push_back(step);
        last = shown();
    }
    EXPECT_EQ(advancedAt, (std::vector<int>{3, 5, 7, 9}));
}

TEST_F(AnimationTest, OnceThroughThenFinished) {
    // Three frames at 10 fps need 0.3 s, and 40 updates give 0.64 s. So the animation finishes,
    // keeping its name but no current animation.
    anim->add("hit", {4, 5, 6}, 10, false);
    anim->play(std::string("hit"));
    std::vector<int32_t> seen{shown()};
    for (int step = 0; step < 40; ++step) {
        s->update();
        if (shown() != seen.back()) seen.push_back(shown());
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{4, 5, 6}));
    EXPECT_TRUE(anim->get_finished());
    EXPECT_EQ(anim->get_curAnim(), nullptr);  // finished, not looped
    EXPECT_EQ(anim->get_name().value_or(""), "hit");
    // An unforced play of a finished animation starts it again from the position asked.
    anim->play(std::string("hit"), false, 1);
    EXPECT_EQ(shown(), 5);
    // Forced from the last position: finished at once.
    anim->play(std::string("hit"), true, 2);
    EXPECT_TRUE(anim->get_finished());
}

TEST_F(AnimationTest, AddingAndPlaying) {
    auto frames = std::make_shared<GxFrameList>(GxFrameList{0, 1, 2, 9});
    // Frame 9 is out of range for eight frames and is dropped from the list passed. Defaults are
    // looped at 30 fps.
    anim->add("front", frames);
    EXPECT_EQ(*frames, (GxFrameList{0, 1, 2}));  // the caller's own list
    auto front = anim->get("front");
    ASSERT_TRUE(front);
    EXPECT_TRUE(front->looped);
    EXPECT_EQ(front->frameRate, 30);
    anim->add("front", {8, 9});  // only out-of-range entries: nothing stored
    EXPECT_EQ(anim->get("front"), front);

    anim->add("left", {3, 4});
    anim->play(std::string("front"));
    for (int i = 0; i < 3; ++i) s->update();
    int32_t pos = front->curFrame;
    anim->play(std::string("front"));  // running on, not restarted
    EXPECT_EQ(front->curFrame, pos);
    anim->play(std::string("front"), true);
    EXPECT_EQ(front->curFrame, 0);
    // An unknown name leaves the current animation as it is.
    anim->play(std::string("missing"));
    EXPECT_EQ(gx::TestAccess::currentAnimation(*anim), front);
    anim->play(std::string("left"));
    // Switching away pauses the old animation and shows the new one's first frame.
    EXPECT_TRUE(front->paused);
    EXPECT_EQ(shown(), 3);
    // Playing none clears the current animation and leaves the controller finished and not paused.
    anim->play(std::nullopt);
    EXPECT_EQ(gx::TestAccess::currentAnimation(*anim), nullptr);
    EXPECT_TRUE(anim->get_finished());
    EXPECT_FALSE(anim->get_paused());

    anim->set_curAnim(anim->get("left"));
    EXPECT_EQ(shown(), 3);
    // randomFrame also clears the current animation.
    anim->randomFrame();
    EXPECT_EQ(gx::TestAccess::currentAnimation(*anim), nullptr);
}

TEST_F(AnimationTest, FrameIndexWrapsAndCallsBack) {
    std::vector<int32_t> heard;
    anim->callback = [&](const std::optional<std::string>&, int32_t, int32_t index) { heard.push_back(index); };
    // 10 wraps to 2 in eight frames, and the callback hears 2 once.
    anim->set_frameIndex(10);
    EXPECT_EQ(shown(), 2);
    anim->set_frameIndex(2);  // already shown: no call
    EXPECT_EQ(heard, (std::vector<int32_t>{2}));
    // An unknown frame name leaves the frame as it is.
    anim->set_frameName("no such frame");
    EXPECT_EQ(shown(), 2);
}

TEST_F(AnimationTest, ClonesShareTheFrameList) {
    anim->add("a", {0, 1});
    auto a = anim->get("a");
    // The clone shares the frame list, so a frame pushed onto the original counts in the clone;
    // the clone also starts finished.
    auto c = std::dynamic_pointer_cast<GxAnimation>(a->clone(anim));
    gx::TestAccess::frames(*a)->push_back(2);
    EXPECT_EQ(c->get_numFrames(), 3);
    EXPECT_TRUE(c->finished);
    // An animation that is not current changes its own index only.
    anim->add("b", std::vector<int32_t>{5});
    anim->play(std::string("a"));
    // b is not current, so its index moves to 5 while the sprite still shows a's frame 0.
    anim->get("b")->set_curFrame(0);
    EXPECT_EQ(anim->get("b")->curIndex, 5);
    EXPECT_EQ(shown(), 0);
}

TEST(GxPrerotatedAnimation, AngleToFrame) {
    struct Case { double baked, angle; int32_t frame; };
    const Case cases[] = {{10, 95, 10}, {10, 354, 35}, {10, 355, 0}, {10, -5, 0}, {10, 725.3, 1},
                          {7, 357, 0},  {45, 22.5, 0}, {45, -22.6, 7}};
    // Each case pins an edge. With 10-degree steps, 354 stays at 35 while 355 wraps to 0, -5 gives
    // 0, and 725.3 comes back round to 1. With 45-degree steps, -22.6 gives the last frame, 7.
    for (const auto& c : cases) {
        GxPrerotatedAnimation p(nullptr, c.baked);
        // The index is set to -1 first, so a match shows that set_angle wrote it.
        p.curIndex = -1;
        p.set_angle(c.angle);
        EXPECT_EQ(p.curIndex, c.frame) << c.baked << " " << c.angle;
    }
    // 360 / 10 gives 36 rotations, and 360 / 7, about 51.4, gives 51.
    EXPECT_EQ(GxPrerotatedAnimation(nullptr, 10).rotations, 36);
    EXPECT_EQ(GxPrerotatedAnimation(nullptr, 7).rotations, 51);
}
