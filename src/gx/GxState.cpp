#include "gx/GxState.h"

#include "gx/GxG.h"
#include "gx/GxSubState.h"
#include "gx/system/frontEnds/CameraFrontEnd.h"
#include "gx/system/frontEnds/InputFrontEnd.h"

namespace gx {

void GxState::openSubState(const Ref<GxSubState>& requested) {
    _requestSubStateReset = true;
    _requestedSubState = requested;
}

// The pending request is left in place: open then close in one step still opens.
void GxState::closeSubState() { _requestSubStateReset = true; }

void GxState::resetSubState() {
    if (subState) {
        Ref<GxSubState> old = subState;
        // The callback may drop or replace itself while it runs.
        if (auto callback = old->closeCallback) callback();
        if (destroySubStates) old->destroy();
    }
    subState = _requestedSubState;
    _requestedSubState = nullptr;
    if (!subState) return;
    // A key or button held over from the screen below must not act on the overlay.
    if (!persistentUpdate && GxG::inputs) GxG::inputs->reset();
    if (!subState->_created) {
        subState->_created = true;
        subState->_parentState = std::static_pointer_cast<GxState>(shared_from_this());
        subState->create();
    }
}

void GxState::tryUpdate() {
    if (persistentUpdate || !subState) update();
    if (_requestSubStateReset) {
        _requestSubStateReset = false;
        resetSubState();
    } else if (subState) {
        Ref<GxSubState> sub = subState;
        sub->tryUpdate();
    }
}

void GxState::draw() {
    if (persistentDraw || !subState) GxGroup::draw();
    if (subState) {
        Ref<GxSubState> sub = subState;
        sub->draw();
    }
}

void GxState::destroy() {
    if (subState) {
        Ref<GxSubState> sub = subState;
        subState = nullptr;
        sub->destroy();
    }
    GxGroup::destroy();
}

uint32_t GxState::get_bgColor() const { return GxG::cameras ? GxG::cameras->get_bgColor() : 0xff000000u; }

uint32_t GxState::set_bgColor(uint32_t color) {
    if (GxG::cameras) GxG::cameras->set_bgColor(color);
    return color;
}

} // namespace gx
