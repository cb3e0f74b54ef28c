/*
 * Checks how queued SDL events become stage events. Each test pushes hand-built SDL_Events onto
 * the queue, runs one Lib::frame to drain and dispatch them, and compares the text log the
 * listeners built, in order. SetUp starts the library with an empty queue and one listener per
 * input event type. describe turns each event into its type plus the fields that type carries.
 * TearDown shuts the library down so the next SetUp can start it again.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/events/Event.h"
#include "platform/events/JoystickEvent.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/Mouse.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"
#include "platform/app/Lib.h"

using namespace platform;

namespace {

// Records every input event the stage receives as one line of text.
class InputTranslatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Lib::init(nullptr, 640, 480, 60, 0, 0, "test", false);
        // Clears anything earlier tests left on SDL's queue, so the log holds only the events this
        // test pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        for (const std::string* type :
             {&KeyboardEvent::KEY_DOWN, &KeyboardEvent::KEY_UP, &MouseEvent::MOUSE_DOWN, &MouseEvent::MOUSE_UP,
              &MouseEvent::MIDDLE_MOUSE_DOWN, &MouseEvent::MIDDLE_MOUSE_UP, &MouseEvent::RIGHT_MOUSE_DOWN,
              &MouseEvent::RIGHT_MOUSE_UP, &MouseEvent::MOUSE_WHEEL, &Event::MOUSE_LEAVE, &TouchEvent::TOUCH_BEGIN,
              &TouchEvent::TOUCH_MOVE, &TouchEvent::TOUCH_END, &JoystickEvent::AXIS_MOVE, &JoystickEvent::BALL_MOVE,
              &JoystickEvent::BUTTON_DOWN, &JoystickEvent::BUTTON_UP, &JoystickEvent::HAT_MOVE}) {
            // Every type shares one listener, so the log's order is the dispatch order across all
            // types.
            Lib::stage()->addEventListener(*type, [this](Event& e) { log.push_back(describe(e)); });
        }
    }
    void TearDown() override { Lib::shutdown(); }

    // The cast truncates toward zero, so 160.9 prints as 160 and fractions never show.
    static std::string num(double v) { return std::to_string(static_cast<long long>(v)); }

    static std::string describe(Event& e) {
        std::string s = e.type;
        // These checks are independent, so an event matching more than one cast gets each part
        // appended in this order.
        if (auto* k = dynamic_cast<KeyboardEvent*>(&e)) s += " " + num(k->charCode) + "_" + num(k->keyCode);
        if (auto* m = dynamic_cast<MouseEvent*>(&e)) {
            s += " " + num(m->stageX) + "," + num(m->stageY);
            if (e.type == MouseEvent::MOUSE_WHEEL) s += " " + num(m->delta);
        }
        if (auto* t = dynamic_cast<TouchEvent*>(&e))
            s += " #" + num(t->touchPointID) + " " + num(t->stageX) + "," + num(t->stageY);
        if (auto* j = dynamic_cast<JoystickEvent*>(&e)) {
            s += " d" + num(j->device) + " id" + num(j->id);
            if (e.type == JoystickEvent::AXIS_MOVE) {
                // to_string gives six decimals and the cut keeps five characters, so 1.0 prints as
                // "1.000" but -1.0 prints as "-1.00".
                for (double a : j->axis) s += " " + std::to_string(a).substr(0, 5);
            } else if (e.type == JoystickEvent::BALL_MOVE || e.type == JoystickEvent::HAT_MOVE) {
                s += " " + num(j->x) + "," + num(j->y);
            }
        }
        return s;
    }

    static void key(Uint32 type, SDL_Keycode sym, SDL_Scancode sc, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = type;
        // The pressed state is derived from the type so that the two never disagree.
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = sc;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    static void button(Uint32 type, Uint8 b, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = b;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    static void wheel(float y, bool flipped = false) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        // The whole-notch field truncates, so 0.5 gives 0 there and only preciseY carries the half
        // notch.
        e.wheel.y = static_cast<Sint32>(y);
        e.wheel.preciseY = y;
        e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        SDL_PushEvent(&e);
    }
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        // All fingers use one fixed touch device, so only the finger id tells them apart.
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }

    std::vector<std::string> log;
};

} // namespace

TEST_F(InputTranslatorTest, KeysAndButtonsArriveInOrderWithTheirCodes) {
    key(SDL_KEYDOWN, SDLK_s, SDL_SCANCODE_S, KMOD_LCTRL);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    key(SDL_KEYUP, SDLK_s, SDL_SCANCODE_S);
    // The press is reported with its raw coordinates, not clamped to the 640 x 480 stage.
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 700, -5); // released outside the window
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 2);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 3, 4);
    // The X1 press dispatches nothing yet still moves the pointer, which is why stageX and stageY
    // end at 5,6.
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 5, 6); // not reported
    key(SDL_KEYDOWN, SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE);
    Lib::frame();
    const std::vector<std::string> expected = {
        "keyDown 115_83",       "mouseDown 10,20",     "keyUp 115_83", "mouseUp 700,-5", "rightMouseDown 1,2",
        "middleMouseUp 3,4",    "keyDown 47_191",
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(Mouse::stageX(), 5);
    EXPECT_EQ(Mouse::stageY(), 6);
}

TEST_F(InputTranslatorTest, WheelNotchesLeaveAndFingers) {
    // With no pointer event pushed first, wheel events report position 0,0, and the flipped notch
    // comes out as delta -1.
    wheel(1);
    wheel(1, true);
    // The first half notch dispatches nothing; the second completes a whole notch and dispatches
    // delta 1.
    wheel(0.5f);
    wheel(0.5f); // two half notches make one
    SDL_Event leave{};
    leave.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    SDL_PushEvent(&leave);
    // Finger coordinates are fractions of the stage, so 0.5 x 640 = 320 and 0.25 x 480 = 120;
    // touch point ids are the lowest free numbers, so 1001 gets #0 and 1002 gets #1.
    finger(SDL_FINGERDOWN, 1001, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 1002, 0.0f, 1.0f);
    finger(SDL_FINGERMOTION, 1001, 0.25f, 0.5f);
    finger(SDL_FINGERUP, 1001, 0.25f, 0.5f);
    finger(SDL_FINGERMOTION, 1001, 0.1f, 0.1f); // lifted: ignored
    finger(SDL_FINGERDOWN, 1003, 1.0f, 0.0f);   // takes the free id 0 again
    Lib::frame();
    const std::vector<std::string> expected = {
        "mouseWheel 0,0 1",     "mouseWheel 0,0 -1",   "mouseWheel 0,0 1",    "mouseLeave",
        "touchBegin #0 320,120", "touchBegin #1 0,480", "touchMove #0 160,240", "touchEnd #0 160,240",
        "touchBegin #0 640,0",
    };
    EXPECT_EQ(log, expected);
}

TEST_F(InputTranslatorTest, JoysticksGetDeviceNumbersAndWholeAxisLists) {
    SDL_Event e{};
    e.type = SDL_JOYAXISMOTION;
    // Joysticks are numbered in order of first appearance, so device 42 becomes d0 and device 9
    // becomes d1.
    e.jaxis.which = 42;
    e.jaxis.axis = 1;
    // Each axis move sends the device's whole axis list: axis 1 at 32767 reads 1.000 while the
    // untouched axis 0 reads 0.000.
    e.jaxis.value = 32767;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_JOYBUTTONDOWN;
    e.jbutton.which = 9;
    e.jbutton.button = 3;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_JOYHATMOTION;
    e.jhat.which = 42;
    // Left-down comes out as -1,1, with x negative to the left and y positive downwards.
    e.jhat.value = SDL_HAT_LEFTDOWN;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_JOYAXISMOTION;
    e.jaxis.which = 42;
    e.jaxis.axis = 0;
    // In the expected line, axis 1 still reads 1.000, so the list persists between events of one
    // device.
    e.jaxis.value = -32768;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_JOYBALLMOTION;
    // Ball motion passes xrel and yrel through unchanged as 3,-2, with id 0.
    e.jball.which = 9;
    e.jball.xrel = 3;
    e.jball.yrel = -2;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_JOYBUTTONUP;
    e.jbutton.which = 9;
    e.jbutton.button = 3;
    SDL_PushEvent(&e);
    Lib::frame();
    const std::vector<std::string> expected = {
        "axisMove d0 id1 0.000 1.000", "buttonDown d1 id3",          "hatMove d0 id0 -1,1",
        "axisMove d0 id0 -1.00 1.000", "ballMove d1 id0 3,-2",       "buttonUp d1 id3",
    };
    EXPECT_EQ(log, expected);
}
