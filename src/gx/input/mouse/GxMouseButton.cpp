/*
 * Settles one mouse button once per step from the events received since the last step. onDown and
 * onUp change current. update() moves a state that already lasted a full step on to the next one
 * (JUST_PRESSED to PRESSED, JUST_RELEASED or FAST_PRESS_RELEASE to RELEASED). It also stores the
 * press position and tick and queues a GxSwipe on an ordinary release.
 */
#include "gx/input/mouse/GxMouseButton.h"

#include "gx/GxG.h"
#include "gx/GxGame.h"
#include "gx/input/GxSwipe.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/util/GxPoint.h"

namespace gx {

GxMouseButton::GxMouseButton(int32_t ID) : _ID(ID), _justPressedPosition(GxPoint::get()) {}

void GxMouseButton::onDown() {
    // JUST_PRESSED and PRESSED are both above RELEASED, so a second down while held yields
    // PRESSED.
    current = current > RELEASED ? PRESSED : JUST_PRESSED;
}

void GxMouseButton::onUp() {
    if (current == JUST_PRESSED) {
        // A step has already reported this press: the release is an ordinary
        // one. Only a press no step has seen is a press-and-release.
        current = last == JUST_PRESSED ? JUST_RELEASED : FAST_PRESS_RELEASE;
    } else if (current == PRESSED) {
        current = JUST_RELEASED;
    } else {
        // An up with no press to end leaves the button RELEASED.
        current = RELEASED;
    }
}

void GxMouseButton::update() {
    // A transient state reported by the last update moves on now: pressed, update (reported as
    // JUST_PRESSED), next update becomes PRESSED.
    if (last == JUST_RELEASED && current == JUST_RELEASED) current = RELEASED;
    else if (last == JUST_PRESSED && current == JUST_PRESSED) current = PRESSED;
    else if (last == FAST_PRESS_RELEASE && current == FAST_PRESS_RELEASE) current = RELEASED;
    last = current;

    auto mouse = GxG::mouse;
    // The mouse refreshes screenX and screenY before updating its buttons, so these are this
    // step's values.
    if (current == JUST_PRESSED || current == FAST_PRESS_RELEASE) {
        if (_justPressedPosition && mouse) _justPressedPosition->set(mouse->screenX, mouse->screenY);
        _justPressedTimeInTicks = GxG::game ? GxG::game->ticks : 0;
    } else if (current == JUST_RELEASED && mouse) {
        // The swipe runs from the stored press point to the current screen position; a
        // FAST_PRESS_RELEASE makes no swipe.
        GxG::swipes.push_back(
            std::make_shared<GxSwipe>(_ID, _justPressedPosition, mouse->getScreenPosition(), _justPressedTimeInTicks));
    }
}

void GxMouseButton::destroy() {
    if (_justPressedPosition) _justPressedPosition->put();
    _justPressedPosition = nullptr;
}

} // namespace gx
