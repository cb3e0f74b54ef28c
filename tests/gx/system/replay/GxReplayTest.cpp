/*
 * Tests replay recording and playback at three levels. FrameRecord reads and writes single input
 * lines; GxReplay loads, saves and strictly checks whole replay texts; and the VCR front end
 * records a live session and replays it in a game harness. For the end-to-end test, RandomScene
 * turns input and random number use into a per-step digest, so replaying with matching digests
 * shows each step was reproduced.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <memory>

#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/GxSprite.h"
#include "gx/GxState.h"
#include "gx/input/keyboard/GxKeyboard.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/system/frontEnds/SignalFrontEnd.h"
#include "gx/system/frontEnds/VCRFrontEnd.h"
#include "gx/system/replay/GxReplay.h"
#include "gx/util/GxRandom.h"
#include "gx/util/GxSignalListener.h"
#include "support/GameHarness.h"
#include "support/TestAccess.h"

using namespace gx;

// Each line is a frame number, then "k" with code:value items separated by commas, then "m" with
// x,y,button,wheel. Saving always writes both markers, even when a part is empty.
TEST(FrameRecord, LinesReadAndWrite) {
    struct Case { const char* line; int32_t frame; std::vector<std::pair<int, int>> keys; bool hasKeys;
                  bool hasMouse; int mx, my, mb, mw; const char* again; };
    const Case cases[] = {
        {"12k65:2,90:1m", 12, {{65, 2}, {90, 1}}, true, false, 0, 0, 0, 0, "12k65:2,90:1m"},
        {"40km320,240,2,0", 40, {}, false, true, 320, 240, 2, 0, "40km320,240,2,0"},
        {"7k1:-1m5,6,1,-3\r", 7, {{1, -1}}, true, true, 5, 6, 1, -3, "7k1:-1m5,6,1,-3"},
        {"3k65:1", 3, {{65, 1}}, true, false, 0, 0, 0, 0, "3k65:1m"},              // no "m"
        {"9", 9, {}, false, false, 0, 0, 0, 0, "9km"},                               // no "k"
        {"4k1:2:3,5,65:m", 4, {{65, 0}}, true, false, 0, 0, 0, 0, "4k65:0m"},       // odd items skipped
        {"0x10kM", 16, {}, false, false, 0, 0, 0, 0, "16km"},
        {"5km1,2,3", 5, {}, false, false, 0, 0, 0, 0, "5km"},                        // short mouse part
        {" -2k12.5:x1m", -2, {{12, 0}}, true, false, 0, 0, 0, 0, "-2k12:0m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        FrameRecord r;
        r.load(c.line);
        EXPECT_EQ(r.frame, c.frame);
        // An empty "k" part counts as no keys, so has_value is checked before the list.
        ASSERT_EQ(r.keys.has_value(), c.hasKeys);
        if (c.hasKeys) {
            ASSERT_EQ(r.keys->size(), c.keys.size());
            for (size_t i = 0; i < c.keys.size(); ++i) {
                EXPECT_EQ((*r.keys)[i].code, c.keys[i].first);
                EXPECT_EQ((*r.keys)[i].value, c.keys[i].second);
            }
        }
        ASSERT_EQ(r.mouse.has_value(), c.hasMouse);
        if (c.hasMouse) {
            EXPECT_EQ(r.mouse->x, c.mx);
            EXPECT_EQ(r.mouse->y, c.my);
            EXPECT_EQ(r.mouse->button, c.mb);
            EXPECT_EQ(r.mouse->wheel, c.mw);
        }
        EXPECT_EQ(r.save(), c.again);
    }
}

TEST(GxReplayText, RoundTripsAndSkipsShortLines) {
    GxReplay r;
    // The first line is the seed. The blank line and the line "ab" are skipped, leaving two
    // records. CRLF endings are accepted and written back as "\n".
    r.load("77\r\n3k65:2m\r\n\r\nab\n10km1,2,0,0\n");
    EXPECT_EQ(r.seed, 77);
    EXPECT_EQ(r.frameCount, 2);
    ASSERT_TRUE(r.save());
    EXPECT_EQ(*r.save(), "77\n3k65:2m\n10km1,2,0,0\n");
    GxReplay again;
    again.load(*r.save());
    EXPECT_EQ(again.save(), r.save());

    GxReplay empty;
    empty.create(5);
    // A replay with no frames saves nothing.
    EXPECT_FALSE(empty.save());
}

TEST(GxReplayText, StrictCheckNamesTheDamagedLine) {
    // A valid text yields no message, and a single trailing newline is allowed.
    EXPECT_FALSE(GxReplay::findDamage("5\n0k65:2m\n3km1,2,0,0\n"));
    EXPECT_FALSE(GxReplay::findDamage("5\r\n0k65:2m\r\n"));
    struct Case { const char* text; const char* says; };
    const Case cases[] = {
        {"", "empty"},
        {"seed\n0km\n", "line 1"},
        {"1\n0k65:2\n", "line 2: no 'm'"},
        {"1\n0k65:2m\n2k66m\n", "line 3: key item \"66\""},
        {"1\n4km\n4km\n", "does not come after"},
        {"1\n4km1,2\n", "mouse part"},
        {"1\n4km\n\n5km\n", "follows an empty line"},
        {"1\n99999999999km\n", "not a number"},
    };
    for (const auto& c : cases) {
        auto damage = GxReplay::findDamage(c.text);
        ASSERT_TRUE(damage) << c.text;
        EXPECT_NE(damage->find(c.says), std::string::npos) << *damage;
    }
}

namespace {

// A scene that spends random numbers every step and reacts to keys, clicks
// and the wheel, so that any difference in input or randomness shows in
// its digest.
struct RandomScene : GxState {
protected:
    GX_MADE_BY_MAKE;
    RandomScene() = default;

public:
    Ref<GxSprite> player;
    int32_t wheelSum = 0;
    // Each start position uses random numbers, so the random state differs at once if the seed
    // differs.
    void create() override {
        GxState::create();
        player = make<GxSprite>(GxRandom::floatRanged(0, 100), 50);
        add(player);
        for (int i = 0; i < 3; ++i) add(make<GxSprite>(GxRandom::floatRanged(0, 300), GxRandom::floatRanged(0, 200)));
    }
    // Every input reaction also uses random numbers or adds sprites, so missing or extra input
    // shifts both positions and the random state.
    void update() override {
        GxState::update();
        if (GxG::keys->anyPressed({"RIGHT"})) player->x += 1 + GxRandom::intRanged(0, 3);
        if (GxG::keys->anyJustPressed({"SPACE"})) {
            auto s = make<GxSprite>(player->x, player->y);
            s->velocity->set(GxRandom::floatRanged(-50, 50), GxRandom::floatRanged(-50, 50));
            add(s);
        }
        if (GxG::mouse->get_justPressed()) add(make<GxSprite>(GxG::mouse->x, GxG::mouse->y));
        wheelSum += GxG::mouse->wheel;
        auto& m = members;
        if (!m.empty()) {
            // Picks a member index from 0 to size minus 1 and nudges that sprite if it is one.
            auto s = std::dynamic_pointer_cast<GxSprite>(m[static_cast<size_t>(GxRandom::intRanged(0, int(m.size()) - 1))]);
            if (s) s->y += GxRandom::floatRanged(-1, 1);
        }
    }
    // Folds in the bytes of each sprite's x and y, in member order, then the wheel total and the
    // random state, each byte by xor then multiply. Any differing step therefore gives a different
    // value.
    uint64_t digest() const {
        uint64_t h = 1469598103934665603ull;
        auto mix = [&](const void* p, size_t n) {
            const auto* b = static_cast<const unsigned char*>(p);
            for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
        };
        for (const auto& m : members) {
            auto s = std::dynamic_pointer_cast<GxSprite>(m);
            if (!s) continue;
            mix(&s->x, sizeof s->x);
            mix(&s->y, sizeof s->y);
        }
        mix(&wheelSum, sizeof wheelSum);
        mix(&gx::TestAccess::randomState(), sizeof(int32_t));
        return h;
    }
};

struct ReplayTest : ::testing::Test {
    std::unique_ptr<test::GameHarness> h;
    std::vector<uint64_t> digests;
    GxSignalListener<> listener;
    void SetUp() override {
        h = std::make_unique<test::GameHarness>(classOf<RandomScene>());
        // Clears queued SDL events so none from earlier tests reach the recorded steps.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        h->frames(1);
        // Records one digest after every update, while the scene is a RandomScene.
        listener = GxSignalListener<>([this] {
            if (auto s = h->stateAs<RandomScene>()) digests.push_back(s->digest());
        });
        GxG::signals->postUpdate->add(listener);
    }
    void TearDown() override {
        // Signals may already be gone, so removal is guarded.
        if (GxG::signals) GxG::signals->postUpdate->remove(listener);
        h.reset();
    }
    // SDL_PushEvent returns 1 when the event was queued.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    static void key(SDL_Keycode sym, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        push(e);
    }
    // Button 0 means a plain move; any other value sends a left-button press or release.
    static void mouse(int x, int y, int button = 0, bool down = false) {
        SDL_Event e{};
        if (button == 0) {
            e.type = SDL_MOUSEMOTION;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
        }
        push(e);
    }
    static void wheel(int n) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = n;
        e.wheel.preciseY = static_cast<float>(n);
        push(e);
    }
    // A session of 40 steps; the last one moves the mouse so the recording
    // covers every step.
    void playSession() {
        // Events pushed in a step are consumed by the frame run at the end of that step.
        for (int step = 0; step < 40; ++step) {
            switch (step) {
            case 2: key(SDLK_RIGHT, true); break;
            case 6: key(SDLK_SPACE, true); break;
            case 7: key(SDLK_SPACE, false); break;
            case 9: key(SDLK_RIGHT, false); break;
            case 12: mouse(100, 80); break;
            case 14: mouse(100, 80, 1, true); break;
            case 16: mouse(100, 80, 1, false); break;
            case 20: wheel(2); break;
            case 25: key(SDLK_SPACE, true); mouse(30, 40); break;
            case 26: key(SDLK_SPACE, false); mouse(31, 40, 1, true); mouse(31, 40, 1, false); break;
            case 39: mouse(200, 150); break;
            default: break;
            }
            h->frames(1);
        }
    }
};

} // namespace

TEST_F(ReplayTest, ReplayReproducesEveryStep) {
    GxG::vcr->startRecording();
    digests.clear();
    playSession();
    auto text = GxG::vcr->stopRecording();
    ASSERT_TRUE(text);
    const std::vector<uint64_t> recorded = digests;
    ASSERT_EQ(recorded.size(), 40u);
    EXPECT_GT(h->stateAs<RandomScene>()->members.size(), 5u);  // the input did something

    // Live input during the replay is ignored; the pointer is elsewhere.
    bool completed = false;
    GxG::vcr->onReplayComplete = [&] { completed = true; };
    // During replay, live mouse and key events are ignored. The 40 recorded steps reproduce every
    // digest, and completion fires only on the following step.
    GxG::vcr->loadReplay(*text, "session.txt");
    digests.clear();
    mouse(5, 5);
    key(SDLK_RIGHT, true);
    h->frames(40);
    EXPECT_EQ(digests, recorded);
    EXPECT_FALSE(completed);
    h->frames(1);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(GxG::vcr->isReplaying());
    // Releases the live key pressed during the replay.
    key(SDLK_RIGHT, false);

    // And a second time from the same text, with a completion that drops
    // itself and reads a value it holds afterwards (a callback freed while
    // it runs shows under the address sanitizer).
    auto held = std::make_shared<int>(1);
    int again = 0;
    // The callback clears itself while running and then still reads held. held's use count
    // returning to 1 shows the callback's copy was released.
    GxG::vcr->onReplayComplete = [&, held] {
        GxG::vcr->onReplayComplete = nullptr;
        again += *held;
    };
    GxG::vcr->loadReplay(*text);
    digests.clear();
    h->frames(40);
    EXPECT_EQ(digests, recorded);
    h->frames(1);
    EXPECT_EQ(again, 1);
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(ReplayTest, DamagedReplayIsRefusedAndChangesNothing) {
    auto before = h->state();
    try {
        // The third line does not parse. The error names the file and line, and no replay starts.
        GxG::vcr->loadReplay("12\n0k65:2m\nbroken line\n", "level1.rep");
        FAIL() << "accepted";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("Replay level1.rep is damaged: line 3"), std::string::npos) << e.what();
    }
    h->frames(2);
    EXPECT_EQ(h->state(), before);
    EXPECT_FALSE(GxG::vcr->isReplaying());
}

TEST_F(ReplayTest, PlaybackPastTheEndAndOutOfOrderRecords) {
    GxReplay r;
    // Frame 1 comes after frame 2 in the text: it has passed when reached.
    r.load("1\n2k65:2m\n1k66:2m\n");
    for (int i = 0; i < 5; ++i) r.playNextFrame();
    EXPECT_FALSE(r.finished);
    EXPECT_EQ(r.frame, 5);

    GxReplay s;
    s.load("1\n0k65:2m\n");
    s.playNextFrame();
    EXPECT_TRUE(GxG::keys->checkStatus(65, 2));
    s.playNextFrame();
    EXPECT_TRUE(s.finished);
    // After the last record, keys are still reset on each call, and the frame counter stops at 1.
    EXPECT_FALSE(GxG::keys->checkStatus(65, 2));  // still reset each call
    EXPECT_EQ(s.frame, 1);
}
