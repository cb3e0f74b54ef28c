/*
 * Checks Characters, the group of pictures kept under string ids: placing and replacing a picture
 * with its own linear fade, named animations from the Animations table and when they start,
 * cancel(), exit, and save and restore through a Dynamic record. The animate helper looks up a
 * builder by name, calls it with the argument strings, the id and the group, and hands the result
 * to setAnimation. Fades alone never make isFinished() false; a started animation does until its
 * tween ends and a short rest delay has passed. A replaced picture waits opaque in soko() until
 * its successor has faded in.
 */
#include <cmath>

#include "game/novel/StoryFixture.h"
#include "game/novel/system/Animations.h"
#include "game/novel/system/Characters.h"
#include "gx/GxError.h"
#include "gx/tweens/GxEase.h"
#include "gx/util/GxPoint.h"

using game::Animations;
using game::Characters;

namespace {
class CharactersTest : public storytest::StoryFixture {
protected:
    void SetUp() override {
        StoryFixture::SetUp();
        chars = onStage(gx::make<Characters>());
    }
    // ASSERT_NE in a void helper returns from the helper only, so an unknown name skips
    // setAnimation while the calling test keeps running.
    void animate(const std::string& id, const std::string& name, std::vector<std::string> args = {}) {
        const Animations::Builder* b = Animations::get(name);
        ASSERT_NE(b, nullptr) << name;
        chars->setAnimation(id, (*b)(args, id, chars));
    }
    // find() returns null for an unknown id, which this helper would dereference, so it is used
    // only for ids that exist.
    gx::Ref<gx::GxSprite> sprite(const std::string& id) { return chars->find(id)->sprite; }
    gx::Ref<Characters> chars;
};
} // namespace

TEST_F(CharactersTest, NewAndReplacedPicturesWithTheirFades) {
    // A first picture without position or scale sits at 0,0 with scale 1 and alpha 0; its fade-in
    // is linear and takes ten steps.
    chars->setImage("a", "ch_a");
    auto a1 = sprite("a");
    EXPECT_EQ(a1->x, 0);
    EXPECT_EQ(a1->y, 0);
    EXPECT_EQ(a1->scale->x, 1);
    EXPECT_EQ(a1->alpha, 0);
    EXPECT_TRUE(chars->isFinished());  // fades do not count
    steps(5);
    EXPECT_NEAR(a1->alpha, 0.5, 1e-9);  // linear
    steps(5);
    EXPECT_EQ(a1->alpha, 1);

    chars->setImage("a", "ch_b", 120, 30, 0.5);
    auto a2 = sprite("a");
    chars->setImage("b", "ch_c", 300, 10, std::nullopt);
    steps(10);
    // Same id without position or scale keeps the picture's own.
    chars->setImage("a", "ch_a");
    auto a3 = sprite("a");
    EXPECT_EQ(a3->x, 120);
    EXPECT_EQ(a3->y, 30);
    EXPECT_EQ(a3->scale->x, 0.5);
    EXPECT_EQ(a3->scale->y, 0.5);
    // The character's own record carries the same x as its sprite.
    EXPECT_EQ(chars->find("a")->x, 120);
    // The old picture stays opaque under the new one for the fade, then goes.
    EXPECT_TRUE(holds(chars->soko(), a2));
    EXPECT_FALSE(holds(chars, a2));
    // The old picture stays at alpha 1 and in soko() for nine steps, and leaves and is destroyed
    // on the tenth, when a3's fade completes.
    steps(9);
    EXPECT_EQ(a2->alpha, 1);
    EXPECT_TRUE(holds(chars->soko(), a2));
    steps(1);
    EXPECT_FALSE(holds(chars->soko(), a2));
    EXPECT_TRUE(destroyed(a2));
    EXPECT_FALSE(destroyed(a3));
    // ids() follows first placement: a was set again after b but stays first.
    EXPECT_EQ(chars->ids(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(CharactersTest, AnimationWaitsForTheFadeInOrIsSkippedByCancel) {
    // The move is set while the ten-step fade-in runs and waits for it, so x stays at 100 and
    // isFinished() stays true until the tenth step.
    chars->setImage("a", "ch_a", 100, 50, 1);
    animate("a", "move", {"320", "40", "0.16"});
    steps(9);
    EXPECT_EQ(sprite("a")->x, 100);  // still fading in
    EXPECT_TRUE(chars->isFinished());
    steps(1);
    EXPECT_FALSE(chars->isFinished());  // the move started with the fade's end
    steps(5);
    // The move goes from 100 to 320 over 0.16 seconds, so half-way x is 100 + 220 * sineIn(0.5).
    EXPECT_NEAR(sprite("a")->x, 100 + 220 * gx::GxEase::sineIn(0.5), 1e-9);
    steps(5);
    EXPECT_EQ(sprite("a")->x, 320);
    EXPECT_EQ(sprite("a")->y, 40);
    EXPECT_TRUE(chars->isFinished());

    // A click before the fade-in ends skips the move: end values at once.
    chars->setImage("b", "ch_b", 0, 0, 1);
    animate("b", "move", {"200", "100", "1.5"});
    steps(3);
    // cancel() during the fade-in puts b straight at its move target and alpha 1, and no later
    // step moves it.
    chars->cancel();
    EXPECT_EQ(sprite("b")->x, 200);
    EXPECT_EQ(sprite("b")->y, 100);
    EXPECT_EQ(sprite("b")->alpha, 1);
    steps(20);
    EXPECT_EQ(sprite("b")->x, 200);
    EXPECT_TRUE(chars->isFinished());
}

TEST_F(CharactersTest, MoveSlidesAndAClickPutsItAtTheTarget) {
    chars->setImage("a", "ch_a", 0, 0, 1);
    // Ending a's fade-in first lets the move start at once instead of waiting.
    chars->cancel("a");
    animate("a", "move", {"320", "40", "1.5"});
    EXPECT_EQ(chars->find("a")->x, 320);  // the resting place moves at once
    steps(stepsFor(0.75));
    EXPECT_NEAR(sprite("a")->x, 320 * gx::GxEase::sineIn(0.75 / 1.5), 3);
    EXPECT_FALSE(chars->isFinished());
    chars->cancel();
    EXPECT_EQ(sprite("a")->x, 320);
    EXPECT_EQ(sprite("a")->y, 40);
    EXPECT_TRUE(chars->isFinished());
    steps(100);
    EXPECT_EQ(sprite("a")->x, 320);
}

TEST_F(CharactersTest, NamedPingPongAnimationsOverTime) {
    // A row gives an animation name, whether it moves x or y, the value that field must hold after
    // each odd leg, one leg's length in seconds and the number of legs; after each even leg the
    // field is back at rest.
    struct Row {
        const char* name;
        bool onX;
        double target;
        double leg;
        int legs;
    };
    const Row rows[] = {
        {"jump", false, -30, 0.08, 2},   {"unaduki", false, 10, 0.4, 2},  {"douyou", false, 10, 0.08, 4},
        {"kohon", false, 10, 0.08, 2},   {"uun_center", true, 180, 0.08, 4}, {"gorogoronyaa", false, 10, 0.5, 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row puts a back at 100,200 and cancels its fade so the animation starts
        // immediately.
        chars->setImage("a", "ch_a", 100, 200, 1);
        chars->cancel("a");
        animate("a", r.name);
        auto s = sprite("a");
        const double rest = r.onX ? 100 : 200;
        auto field = [&] { return r.onX ? s->x : s->y; };
        const int leg = stepsFor(r.leg);
        for (int i = 1; i <= r.legs; ++i) {
            steps(leg);
            EXPECT_EQ(field(), i % 2 == 1 ? r.target : rest) << "after leg " << i;
            EXPECT_FALSE(chars->isFinished());
        }
        // The stopped tween still counts until the 0.064-second pause ends.
        steps(stepsFor(Animations::kRestDelay) - 1);
        EXPECT_FALSE(chars->isFinished());
        steps(1);
        EXPECT_TRUE(chars->isFinished());
        EXPECT_EQ(s->x, 100);
        EXPECT_EQ(s->y, 200);
        EXPECT_EQ(s->alpha, 1);
        // Two more legs later the field is still at rest.
        steps(leg * 2);
        EXPECT_EQ(field(), rest);  // it does not go on
    }
}

TEST_F(CharactersTest, AnimationTableAndBadArguments) {
    // Exactly seven names are registered; lookup is case-sensitive and the empty name finds
    // nothing.
    EXPECT_EQ(Animations::names().size(), 7u);
    EXPECT_EQ(Animations::get("Move"), nullptr);
    EXPECT_EQ(Animations::get(""), nullptr);
    const auto* move = Animations::get("move");
    ASSERT_NE(move, nullptr);
    // Too few arguments, a non-numeric x or duration and a negative duration each make the builder
    // throw gx::Error.
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {}, {"1", "2"}, {"x", "2", "1"}, {"1", "2", "soon"}, {"1", "2", "-1"}}) {
        EXPECT_THROW((*move)(args, "a", chars), gx::Error) << args.size();
    }
    // The builder reads "0x10" as 16 and erases the three arguments it used from the vector,
    // leaving only "extra".
    std::vector<std::string> args = {"0x10", "-5", "2", "extra"};
    auto d = (*move)(args, "a", chars);
    EXPECT_EQ(d.completely.x, 16);
    EXPECT_EQ(d.completely.y, -5);
    EXPECT_EQ(d.duration, 2);
    EXPECT_EQ(args, std::vector<std::string>{"extra"});
    // An id without a character is ignored by every operation but setImage.
    chars->setAnimation("ghost", d);
    chars->cancel("ghost");
    chars->exitChara("ghost");
    EXPECT_TRUE(chars->ids().empty());
}

TEST_F(CharactersTest, ExitStopsTheAnimationAndReleasesThePicture) {
    chars->setImage("a", "ch_a", 10, 20, 1);
    chars->cancel();
    animate("a", "move", {"300", "20", "2"});
    steps(3);
    EXPECT_FALSE(chars->isFinished());
    auto s = sprite("a");
    // exitChara first finishes the running move, so the sprite ends at x 300, then drops a from
    // find() and from save(); the sprite fades for ten more steps before the group lets it go and
    // it is destroyed.
    chars->exitChara("a");
    EXPECT_TRUE(chars->isFinished());
    EXPECT_EQ(chars->find("a"), nullptr);
    EXPECT_EQ(s->x, 300);  // ended at its resting place, then fades
    gx::Dynamic data = gx::Dynamic::object();
    chars->save(data);
    EXPECT_EQ(data.get("character").size(), 0u);
    steps(5);
    EXPECT_NEAR(s->alpha, 0.5, 1e-9);
    EXPECT_TRUE(holds(chars, s));
    steps(5);
    EXPECT_FALSE(holds(chars, s));
    EXPECT_TRUE(destroyed(s));
}

TEST_F(CharactersTest, SaveAndRestore) {
    // b's saved x and y are its move target 250,30, since setting an animation moves the resting
    // place at once.
    chars->setImage("a", "ch_a", 10, 20, 1);
    chars->setImage("b", "ch_b", 200, 0, 0.75);
    chars->setImage("c", "ch_c", 400, 5, 1);
    animate("b", "move", {"250", "30", "3"});
    gx::Dynamic data = gx::Dynamic::object();
    chars->save(data);
    gx::Dynamic list = data.get("character");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.at(1).get("ch_id").toStr(""), "b");
    EXPECT_EQ(list.at(1).get("source").toStr(""), "ch_b");
    EXPECT_EQ(list.at(1).get("x").toNumber(0), 250);
    EXPECT_EQ(list.at(1).get("y").toNumber(0), 30);
    EXPECT_EQ(list.at(1).get("scale").toNumber(0), 0.75);

    auto other = onStage(gx::make<Characters>());
    other->setImage("z", "ch_a", 0, 0, 1);
    steps(10);
    auto z = other->find("z")->sprite;
    // The restored three are opaque immediately, while the previously shown z starts its ten-step
    // fade-out from 1.
    other->restore(data);
    EXPECT_EQ(other->ids(), (std::vector<std::string>{"a", "b", "c"}));
    for (const char* id : {"a", "b", "c"}) EXPECT_EQ(other->find(id)->sprite->alpha, 1) << id;
    EXPECT_EQ(other->find("b")->sprite->x, 250);
    EXPECT_EQ(other->find("b")->sprite->scale->x, 0.75);
    EXPECT_EQ(z->alpha, 1);  // the one shown before fades out
    steps(10);
    EXPECT_TRUE(destroyed(z));

    // Unlike Background, a Dynamic without a character list clears the group.
    other->restore(gx::Dynamic::object());
    EXPECT_TRUE(other->ids().empty());
}

TEST_F(CharactersTest, DestroyedWhilePicturesFadeOutReleasesEachOnce) {
    // This leaves one picture in soko() under a's replacement, b's jump running and b's exit fade;
    // after destroy() the test expects twenty steps, cancel() and exitChara() with no id to run
    // through with isFinished() true.
    chars->setImage("a", "ch_a", 0, 0, 1);
    chars->setImage("a", "ch_b", 0, 0, 1);  // one picture waiting under the new one
    chars->setImage("b", "ch_c", 50, 0, 1);
    animate("b", "jump");
    steps(3);
    chars->exitChara("b");
    harness->state()->remove(chars);
    chars->destroy();
    EXPECT_TRUE(chars->ids().empty());
    steps(20);  // the fade-out ends after the group let its pictures go
    chars->cancel();
    chars->exitChara();
    EXPECT_TRUE(chars->isFinished());
}
