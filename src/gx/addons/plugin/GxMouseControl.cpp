/*
 * Decides which extended sprite owns the mouse. Sprites under a press offer themselves through
 * addToStack(). On the next update() with the button held, assignClickedSprite() sorts the offers
 * and picks one. A drag starts once the mouse moves away from the point where it was pressed.
 * Every step also measures the screen speed of the mouse. The target is released when the button
 * goes up or the mouse leaves the zone. All state is static and shared.
 */
#include "gx/addons/plugin/GxMouseControl.h"

#include <algorithm>
#include <cmath>

#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/addons/display/GxExtendedSprite.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/util/GxMath.h"
#include "gx/util/GxNumber.h"
#include "gx/util/GxPoint.h"
#include "gx/util/GxRect.h"

namespace gx {

void GxMouseControl::addToStack(const Ref<GxExtendedSprite>& Item) {
    if (!Item) return;
    if (mouseZone && !GxMath::mouseInGxRect(true, mouseZone.get())) return;
    _clickStack.push_back(Item);
}

void GxMouseControl::clear() {
    _hasClickTarget = false;
    if (clickTarget) clickTarget->mouseReleasedHandler();
    clickTarget = nullptr;
    isDragging = false;
    if (dragTarget) dragTarget->stopDrag();
    speedX = 0;
    speedY = 0;
    dragTarget = nullptr;
    mouseZone = nullptr;
    linkToDeadZone = false;
}

void GxMouseControl::destroy() { clear(); }

void GxMouseControl::update() {
    if (!GxG::mouse) return;
    const GxMouse& mouse = *GxG::mouse;
    // speedX and speedY hold the change of the screen position since the last step.
    speedX = subWrap(mouse.screenX, _oldX);
    speedY = subWrap(mouse.screenY, _oldY);
    _oldX = mouse.screenX;
    _oldY = mouse.screenY;

    if (_hasClickTarget) {
        if (mouse.pressed()) {
            // The drag starts only after the mouse position differs from the point taken at the
            // press, so a plain click never drags.
            if (!isDragging && clickTarget && clickTarget->draggable && _clickCoords &&
                (_clickCoords->x != mouse.x || _clickCoords->y != mouse.y)) {
                isDragging = true;
                dragTarget = clickTarget;
                dragTarget->startDrag();
            }
        } else {
            releaseMouse();
        }
        // When linked to the dead zone, the camera's dead zone replaces mouseZone as the area the
        // mouse must stay in.
        if (linkToDeadZone) {
            const Ref<GxCamera>& camera = GxG::camera;
            if (camera && !GxMath::mouseInGxRect(false, camera->deadzone.get())) releaseMouse();
        } else if (!GxMath::mouseInGxRect(true, mouseZone.get())) {
            releaseMouse();
        }
    } else if (mouse.pressed() && !_clickStack.empty()) {
        assignClickedSprite();
    }
}

void GxMouseControl::releaseMouse() {
    if (clickTarget) clickTarget->mouseReleasedHandler();
    _hasClickTarget = false;
    clickTarget = nullptr;
    isDragging = false;
    dragTarget = nullptr;
}

void GxMouseControl::assignClickedSprite() {
    // Sorted ascending under sortHandler, the last entry wins. For equal values the stable sort
    // keeps the offer order, so the sprite offered last wins.
    if (_clickStack.size() > 1)
        std::stable_sort(_clickStack.begin(), _clickStack.end(),
                         [this](const Ref<GxExtendedSprite>& a, const Ref<GxExtendedSprite>& b) {
                             return sortHandler(a, b) < 0;
                         });
    clickTarget = _clickStack.back();
    _clickStack.pop_back();
    _clickCoords = clickTarget ? clickTarget->get_point() : nullptr;
    _hasClickTarget = true;
    if (clickTarget) clickTarget->mousePressedHandler();
    // Emptied so the next press collects fresh offers.
    _clickStack.clear();
}

// With ASCENDING and sortIndex "y", sprites at y 10 and 40 sort as 10 and then 40, and the one at
// 40 is picked. DESCENDING picks the smallest value. A missing or non-numeric field counts as 0.
int32_t GxMouseControl::sortHandler(const Ref<GxExtendedSprite>& a, const Ref<GxExtendedSprite>& b) {
    auto valueOf = [](const Ref<GxExtendedSprite>& s) -> int32_t {
        if (!s) return 0;
        Dynamic v = s->getField(sortIndex);
        if (!v.isNumber()) return 0;
        return toInt32(v.asNumber());
    };
    const int32_t av = valueOf(a), bv = valueOf(b);
    if (av < bv) return sortOrder;
    if (av > bv) return -sortOrder;
    return 0;
}

} // namespace gx
