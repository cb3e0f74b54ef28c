#pragma once
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "gx/GxG.h"
#include "gx/GxGame.h"
#include "gx/GxState.h"
#include "gx/system/frontEnds/SignalFrontEnd.h"
#include "gx/util/GxSignalListener.h"
#include "support/GameHarness.h"

// A game on a headless stage, driven frame by frame with a fake clock (one
// step per frame), fed with input through SDL's event queue so every event
// takes the whole road: SDL, the stage, the device, the step.
class InputFixture : public ::testing::Test {
protected:
    static constexpr int32_t kFrameMs = 17;

    void SetUp() override {
        harness = std::make_unique<test::GameHarness>(initialState(), gameOptions());
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        frame(); // the start: focus, first switch, game started
        _listener = gx::GxSignalListener<>([this] {
            if (onStep) onStep();
        });
        gx::GxG::signals->postUpdate->add(_listener);
    }

    void TearDown() override {
        if (gx::GxG::signals) gx::GxG::signals->postUpdate->remove(_listener);
        harness.reset();
    }

    // The game's first state; a fixture may start the game elsewhere.
    virtual gx::GxClass<gx::GxState> initialState() const { return gx::classOf<gx::GxState>(); }
    // The game's size and window; a fixture may run in a real window.
    virtual test::GameOptions gameOptions() const { return test::GameOptions(); }

    // Frames of 17 ms: exactly one step each.
    void frame(int n = 1) { harness->frames(n, kFrameMs); }

    static void push(SDL_Event& e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }

    static void key(SDL_Keycode sym, bool down, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        push(e);
    }
    // Press, one frame, release, one frame.
    void tap(SDL_Keycode sym) {
        key(sym, true);
        frame();
        key(sym, false);
        frame();
    }

    void moveMouse(int x, int y) {
        _mouseX = x;
        _mouseY = y;
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        push(e);
    }
    void mouseButton(Uint8 button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = _mouseX;
        e.button.y = _mouseY;
        push(e);
    }
    // The left button at the screen point: move, a frame; press, held for
    // `heldFrames`; release, a frame.
    void press(int x, int y, int heldFrames) {
        moveMouse(x, y);
        frame();
        mouseButton(SDL_BUTTON_LEFT, true);
        frame(heldFrames);
        mouseButton(SDL_BUTTON_LEFT, false);
        frame();
    }
    // A left click: the press held for one frame.
    void click(int x, int y) { press(x, y, 1); }
    static void wheel(int notches) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = notches;
        e.wheel.preciseY = static_cast<float>(notches);
        push(e);
    }
    static void windowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        push(e);
    }
    static void leaveWindow() { windowEvent(SDL_WINDOWEVENT_LEAVE); }
    // The window loses or gains the focus, seen in one frame.
    void focus(bool gained) {
        windowEvent(gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
        frame();
    }

    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }

    static void joyButton(SDL_JoystickID which, Uint8 button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
        e.jbutton.which = which;
        e.jbutton.button = button;
        e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        push(e);
    }
    static void joyAxis(SDL_JoystickID which, Uint8 axis, double value) {
        SDL_Event e{};
        e.type = SDL_JOYAXISMOTION;
        e.jaxis.which = which;
        e.jaxis.axis = axis;
        e.jaxis.value = static_cast<Sint16>(value * 32767);
        push(e);
    }
    static void joyHat(SDL_JoystickID which, Uint8 value) {
        SDL_Event e{};
        e.type = SDL_JOYHATMOTION;
        e.jhat.which = which;
        e.jhat.value = value;
        push(e);
    }

    std::unique_ptr<test::GameHarness> harness;
    // Runs inside every step, after the inputs and the state, before the
    // step's swipes are dropped.
    std::function<void()> onStep;

private:
    int _mouseX = 0, _mouseY = 0;
    gx::GxSignalListener<> _listener;
};
