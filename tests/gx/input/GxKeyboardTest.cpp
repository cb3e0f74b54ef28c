#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gx/GxG.h"
#include "gx/input/keyboard/GxKeyboard.h"
#include "gx/system/frontEnds/InputFrontEnd.h"
#include "gx/system/frontEnds/SoundFrontEnd.h"
#include "support/InputFixture.h"

using namespace gx;

namespace {

class GxKeyboardTest : public InputFixture {
protected:
    // Runs a script on one key: 'd' key-down, 'u' key-up, 'r' input reset,
    // '|' one frame with one step; returns the key's state seen in each step.
    std::vector<int32_t> run(const std::string& script, SDL_Keycode sym = SDLK_RETURN, int32_t code = GxKey::ENTER) {
        std::vector<int32_t> seen;
        for (char c : script) {
            if (c == 'd') key(sym, true);
            else if (c == 'u') key(sym, false);
            else if (c == 'r') GxG::inputs->reset();
            else if (c == '|') {
                frame();
                seen.push_back(GxG::keys->keyList()[static_cast<size_t>(code)]->current);
            }
        }
        return seen;
    }
};

} // namespace

TEST_F(GxKeyboardTest, StatesAcrossSteps) {
    struct Case {
        const char* script;
        std::vector<int32_t> states;
    };
    const Case cases[] = {
        {"d|||", {2, 1, 1}},
        {"d|u||", {2, -1, 0}},
        {"du|||", {2, -1, 0}},  // a tap between two steps: seen pressed, then released
        {"dud||", {2, 1}},      // tapped, then held before the step
        {"dudu|||", {2, -1, 0}},
        {"du|u||", {2, -1, 0}}, // a stray key-up adds nothing
        {"du|d||", {2, 1, 1}},  // pressed again before the release was seen
        {"du|r|", {2, 0}},      // a reset drops the pending release
        {"dd|", {1}},           // a repeat before the step: never just pressed
        {"d|d|", {2, 1}},
        {"u|", {0}},
        {"d|uu|", {2, 0}},      // a second key-up before the step
        {"d|r|d|", {2, 0, 2}},  // held through a reset: the repeat presses anew
        {"d|u|d||", {2, -1, 2, 1}},
    };
    for (const Case& c : cases) {
        GxG::inputs->reset();
        frame();
        EXPECT_EQ(run(c.script), c.states) << c.script;
    }
}

TEST_F(GxKeyboardTest, StatusTestsAndViews) {
    auto keys = GxG::keys;
    key(SDLK_RETURN, true);
    frame();
    // Just pressed satisfies PRESSED; the pressed view sees it in both steps.
    EXPECT_TRUE(keys->checkStatus(GxKey::ENTER, GxKey::PRESSED));
    EXPECT_TRUE(keys->pressed->get_ENTER());
    EXPECT_TRUE(keys->justPressed->get_ENTER());
    EXPECT_TRUE(keys->justPressed->get("ANY"));
    EXPECT_EQ(keys->firstPressed(), "");
    EXPECT_EQ(keys->firstJustPressed(), "ENTER");
    EXPECT_TRUE(keys->anyPressed({"x", "enter"}));
    EXPECT_EQ(keys->getKeyCode("enter"), 0);
    EXPECT_EQ(keys->getKeyCode("ENTER"), 13);
    frame();
    EXPECT_TRUE(keys->pressed->get_ENTER());
    EXPECT_FALSE(keys->justPressed->get_ENTER());
    EXPECT_EQ(keys->firstPressed(), "ENTER");
    ASSERT_EQ(keys->getIsDown().size(), 1u);
    key(SDLK_RETURN, false);
    frame();
    EXPECT_TRUE(keys->checkStatus(GxKey::ENTER, GxKey::RELEASED));
    EXPECT_TRUE(keys->justReleased->get_ENTER());
    EXPECT_EQ(keys->firstJustReleased(), "ENTER");
    // Codes without a key satisfy nothing, RELEASED included.
    for (int32_t code : {0, 124, -1, 302, 5000}) EXPECT_FALSE(keys->checkStatus(code, GxKey::RELEASED)) << code;
    EXPECT_THROW(keys->pressed->get("NOPE"), Error);
}

TEST_F(GxKeyboardTest, SlashKeysShareOneRecordAndAnySkipsPrintScreen) {
    auto keys = GxG::keys;
    key(SDLK_KP_DIVIDE, true);
    key(SDLK_PRINTSCREEN, true);
    frame();
    EXPECT_TRUE(keys->pressed->get_SLASH());
    EXPECT_TRUE(keys->pressed->get_NUMPADSLASH());
    EXPECT_EQ(keys->firstJustPressed(), "NUMPADSLASH");
    EXPECT_TRUE(keys->pressed->get_PRINTSCREEN());
    auto recorded = keys->record();
    ASSERT_TRUE(recorded);
    ASSERT_EQ(recorded->size(), 1u);
    EXPECT_EQ((*recorded)[0].code, 191);
    key(SDLK_KP_DIVIDE, false);
    frame();
    frame();
    EXPECT_TRUE(keys->pressed->get_PRINTSCREEN());
    EXPECT_FALSE(keys->pressed->get_ANY());
    EXPECT_FALSE(keys->record().has_value()); // nothing, not an empty list
}

TEST_F(GxKeyboardTest, ViewsFollowTheRegisteredKeyboard) {
    auto view = GxG::keys->pressed;
    key(SDLK_SPACE, true);
    frame();
    EXPECT_TRUE(view->get_SPACE());
    auto old = GxG::keys;
    GxG::keys = gx::make<GxKeyboard>();
    EXPECT_FALSE(view->get_SPACE());
    GxG::keys = old;
    EXPECT_TRUE(view->get_SPACE());
}

TEST_F(GxKeyboardTest, FocusLossReleasesHeldKeys) {
    key(SDLK_a, true);
    frame();
    EXPECT_TRUE(GxG::keys->pressed->get_A());
    focus(false);
    frame();
    EXPECT_FALSE(GxG::keys->pressed->get_A());
    focus(true);
    frame();
    EXPECT_FALSE(GxG::keys->pressed->get_A());
    key(SDLK_a, true); // key repeat after the focus came back
    frame();
    EXPECT_TRUE(GxG::keys->justPressed->get_A());
}

TEST_F(GxKeyboardTest, SoundHotKeysOnRelease) {
    auto sound = GxG::sound;
    std::vector<double> told;
    sound->volumeHandler = [&told](double v) { told.push_back(v); };
    sound->set_volume(1.0);
    told.clear();

    key(SDLK_0, true);
    frame();
    EXPECT_FALSE(sound->muted); // pressing does nothing
    key(SDLK_0, false);
    frame();
    EXPECT_TRUE(sound->muted);
    tap(SDLK_KP_0);
    EXPECT_FALSE(sound->muted);
    EXPECT_EQ(told, (std::vector<double>{0, 1}));

    for (int i = 0; i < 10; ++i) tap(SDLK_MINUS);
    EXPECT_EQ(sound->volume, 1.3877787807814457e-16);
    tap(SDLK_KP_MINUS);
    EXPECT_EQ(sound->volume, 0);

    sound->set_volume(0.5);
    sound->muted = true;
    for (int i = 0; i < 5; ++i) tap(SDLK_EQUALS);
    EXPECT_FALSE(sound->muted);
    EXPECT_EQ(sound->volume, 0.9999999999999999);
    tap(SDLK_KP_PLUS);
    EXPECT_EQ(sound->volume, 1);

    // Exact names only; "ANY" reacts to every release, keys without a slot too.
    sound->muteKeys = SoundFrontEnd::NameList{"zero"};
    sound->muted = false;
    tap(SDLK_0);
    EXPECT_FALSE(sound->muted);
    sound->muteKeys = SoundFrontEnd::NameList{"ANY"};
    tap(SDLK_PAUSE);
    EXPECT_TRUE(sound->muted);
    sound->muteKeys.reset();
    tap(SDLK_0);
    EXPECT_TRUE(sound->muted);
}

TEST_F(GxKeyboardTest, DisabledKeyboardIgnoresEvents) {
    GxG::keys->enabled = false;
    GxG::sound->muted = false;
    key(SDLK_a, true);
    tap(SDLK_0);
    EXPECT_FALSE(GxG::keys->pressed->get_A());
    EXPECT_FALSE(GxG::sound->muted);
    GxG::keys->enabled = true;
}

TEST_F(GxKeyboardTest, ViewsReadByName) {
    auto view = GxG::keys->justPressed;
    key(SDLK_z, true);
    frame();
    EXPECT_TRUE(view->getField("Z").asBool());
    EXPECT_TRUE(view->getField("ANY").asBool());
    EXPECT_FALSE(view->getField("X").asBool());
    EXPECT_EQ(view->getField("checkStatus").asNumber(), 2);
    view->setField("checkStatus", Dynamic(1));
    frame();
    EXPECT_TRUE(view->getField("Z").asBool()); // now a pressed view
    view->setField("checkStatus", Dynamic(2));
    EXPECT_THROW(view->setField("Z", Dynamic(true)), Error);
}
