#include "platform/events/FocusEvent.h"
#include "platform/app/Lib.h"
#include "platform/display/Sprite.h"
#include "platform/system/PlatformError.h"
#include <SDL.h>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using namespace platform;

namespace {
void pushWindowEvent(Uint8 kind, int d1 = 0, int d2 = 0) {
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = kind;
    ev.window.data1 = d1;
    ev.window.data2 = d2;
    ASSERT_EQ(SDL_PushEvent(&ev), 1);
}

struct LibFixture : ::testing::Test {
    void TearDown() override {
        Lib::setTimer(nullptr);
        Lib::shutdown();
    }
};
} // namespace

TEST_F(LibFixture, StageReadyCallbackSeesStageAndRoot) {
    bool called = false;
    Lib::init([&] {
        called = true;
        ASSERT_NE(Lib::stage(), nullptr);
        EXPECT_EQ(Lib::current()->stage(), Lib::stage());
        EXPECT_EQ(Lib::stage()->stageWidth(), 640);
        EXPECT_EQ(Lib::stage()->stageHeight(), 480);
        EXPECT_EQ(Lib::stage()->frameRate(), 60);
    }, 640, 480, 60, 0, Lib::HARDWARE | Lib::RESIZABLE | Lib::VSYNC | Lib::ALLOW_SHADERS, "t", false);
    EXPECT_TRUE(called);
    EXPECT_THROW(Lib::init(nullptr, 1, 1, 60, 0, 0, "t", false), platform::Error);
}

// Events are handled in arrival order, all before the frame's enter-frame;
// one focus-in is sent at start.
TEST_F(LibFixture, FrameOrder) {
    Lib::init(nullptr, 640, 480, 60, 0, 0, "t", false);
    auto stage = Lib::stage();
    std::vector<std::string> log;
    stage->addEventListener(FocusEvent::FOCUS_IN, [&](Event&) { log.push_back("in"); });
    stage->addEventListener(FocusEvent::FOCUS_OUT, [&](Event&) { log.push_back("out"); });
    stage->addEventListener(Event::RESIZE, [&](Event&) {
        log.push_back("resize " + std::to_string(Lib::stage()->stageWidth()) + "x" +
                      std::to_string(Lib::stage()->stageHeight()));
    });
    stage->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("frame"); });
    auto child = std::make_shared<Sprite>();
    child->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("child frame"); });
    Lib::current()->addChild(child);
    int seen = 0;
    int h = Lib::addSdlEventHandler([&](const SDL_Event& e) {
        if (e.type == SDL_WINDOWEVENT) seen++;
    });

    Lib::frame();
    EXPECT_EQ(log, (std::vector<std::string>{"in", "frame", "child frame"}));
    log.clear();
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1000, 600);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Lib::frame();
    EXPECT_EQ(log, (std::vector<std::string>{"out", "resize 1000x600", "in", "frame", "child frame"}));
    EXPECT_EQ(seen, 3);
    Lib::removeSdlEventHandler(h);
}

// While something else keeps SDL's queue alive, a closed window's pending
// events must not reach the next stage.
TEST_F(LibFixture, ANewStageGetsNoEventsOfTheOldWindow) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    Lib::init(nullptr, 64, 48, 60, 0, 0, "t", false);
    pushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 100, 80);
    Lib::shutdown();
    Lib::init(nullptr, 64, 48, 60, 0, 0, "t", false);
    int seen = 0;
    int h = Lib::addSdlEventHandler([&](const SDL_Event& e) {
        if (e.type == SDL_WINDOWEVENT) seen++;
    });
    Lib::frame();
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(Lib::stage()->stageWidth(), 64);
    Lib::removeSdlEventHandler(h);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST_F(LibFixture, QuitRequestEndsTheLoop) {
    Lib::init(nullptr, 64, 48, 1000, 0, 0, "t", false);
    int frames = 0;
    Lib::stage()->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        if (++frames == 3) {
            SDL_Event q{};
            q.type = SDL_QUIT;
            SDL_PushEvent(&q);
        }
    });
    Lib::run();
    EXPECT_TRUE(Lib::closeRequested());
    EXPECT_EQ(frames, 4); // the quit is seen at the start of the next frame
}

// A wait outside the frames (a pack that keeps moving) asks whether to stop:
// the window's close among the events says so on the loop's thread, which
// alone may take in events, and the loop then runs no frame more.
TEST_F(LibFixture, AWaitSeesAQuitAmongTheEventsOnTheLoopsThread) {
    Lib::init(nullptr, 64, 48, 1000, 0, 0, "t", false);
    int frames = 0;
    Lib::stage()->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames; });
    EXPECT_FALSE(Lib::askedToClose());
    SDL_Event q{};
    q.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&q), 1);
    bool elsewhere = true;
    std::thread([&] { elsewhere = Lib::askedToClose(); }).join();
    EXPECT_FALSE(elsewhere);
    EXPECT_TRUE(Lib::askedToClose());
    EXPECT_TRUE(Lib::closeRequested());
    Lib::run();
    EXPECT_EQ(frames, 0);
}

TEST_F(LibFixture, TimerIsInjectable) {
    int now = 1234;
    Lib::setTimer([&] { return now; });
    EXPECT_EQ(Lib::getTimer(), 1234);
    now += 17;
    EXPECT_EQ(Lib::getTimer(), 1251);
    Lib::setTimer(nullptr);
    int a = Lib::getTimer();
    EXPECT_GE(Lib::getTimer(), a);
}

TEST_F(LibFixture, StageRefusesFrameRatesThatCouldNeverRun) {
    Lib::init(nullptr, 64, 48, 60, 0, 0, "t", false);
    for (double bad : {0.0, -5.0, std::nan("")}) {
        Lib::stage()->setFrameRate(bad);
        EXPECT_EQ(Lib::stage()->frameRate(), 60);
    }
    Lib::stage()->setFrameRate(10);
    EXPECT_EQ(Lib::stage()->frameRate(), 10);
}

// With a window (dummy driver in tests) the display list is drawn with the
// software renderer and can be read back.
TEST_F(LibFixture, WindowedFrameClearsToStageColour) {
    Lib::init(nullptr, 32, 24, 60, 0x336699, Lib::RESIZABLE | Lib::VSYNC, "t", true);
    ASSERT_NE(Lib::renderer(), nullptr);
    EXPECT_EQ(Lib::stage()->stageWidth(), 32);
    Lib::frame();
    Uint32 px = 0;
    SDL_Rect r{5, 5, 1, 1};
    ASSERT_EQ(SDL_RenderReadPixels(Lib::renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &px, 4), 0);
    EXPECT_EQ(px & 0xffffff, 0x336699u);
}

namespace {
// Fills its own 10 x 10 box, for checking transforms and clips.
class Block : public DisplayObject {
public:
    explicit Block(Uint32 rgb) : _rgb(rgb) {}
    void renderSelf(const RenderContext& ctx) override {
        double x0, y0, x1, y1;
        ctx.mapPoint(0, 0, x0, y0);
        ctx.mapPoint(10, 10, x1, y1);
        SDL_SetRenderDrawColor(ctx.renderer, (_rgb >> 16) & 0xff, (_rgb >> 8) & 0xff, _rgb & 0xff, 0xff);
        SDL_FRect r{float(x0), float(y0), float(x1 - x0), float(y1 - y0)};
        SDL_RenderFillRectF(ctx.renderer, &r);
    }

private:
    Uint32 _rgb;
};

Uint32 pixelAt(int x, int y) {
    Uint32 px = 0;
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(Lib::renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    return px & 0xffffff;
}
} // namespace

// Children are drawn through their parents' position and scale, and a
// scroll rectangle both clips and shifts what is inside it.
TEST_F(LibFixture, DisplayListDrawsThroughTransformsAndScrollRects) {
    Lib::init(nullptr, 64, 48, 60, 0x000000, 0, "t", true);
    auto holder = std::make_shared<Sprite>();
    holder->x = 10;
    holder->y = 4;
    holder->scaleX = holder->scaleY = 2;
    auto block = std::make_shared<Block>(0xff0000);
    holder->addChild(block); // covers 10..30 x 4..24
    auto window = std::make_shared<Sprite>();
    window->x = 40;
    window->y = 30;
    window->scrollRect = Rectangle(5, 5, 10, 10); // shows 5..15 of its content at 40..50
    auto inner = std::make_shared<Block>(0x00ff00);
    window->addChild(inner); // covers 0..10 of the content: 40..45 x 30..35 on screen
    Lib::current()->addChild(holder);
    Lib::current()->addChild(window);
    auto hidden = std::make_shared<Block>(0x0000ff);
    hidden->visible = false;
    Lib::current()->addChild(hidden);
    Lib::frame();
    EXPECT_EQ(pixelAt(9, 4), 0x000000u);
    EXPECT_EQ(pixelAt(10, 4), 0xff0000u);
    EXPECT_EQ(pixelAt(29, 23), 0xff0000u);
    EXPECT_EQ(pixelAt(30, 24), 0x000000u);
    EXPECT_EQ(pixelAt(0, 0), 0x000000u);   // the hidden block is not drawn
    EXPECT_EQ(pixelAt(40, 30), 0x00ff00u);
    EXPECT_EQ(pixelAt(44, 34), 0x00ff00u);
    EXPECT_EQ(pixelAt(45, 34), 0x000000u); // past the content
    EXPECT_EQ(pixelAt(37, 32), 0x000000u); // clipped: content shifted to 35..40 is cut
}
