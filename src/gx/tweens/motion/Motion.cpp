/*
 * Runs the tween's base update and then writes the motion's x, y to the bound object. Destroying
 * the tween drops the object, and binding an object makes it immovable.
 */
#include "gx/tweens/motion/Motion.h"

#include "gx/GxObject.h"

namespace gx {

void Motion::update() {
    GxTween::update();
    postUpdate();
}

void Motion::destroy() {
    GxTween::destroy();
    _object = nullptr;
}

Ref<Motion> Motion::setObject(const Ref<GxObject>& object) {
    _object = object;
    if (_object) _object->set_immovable(true);
    return std::static_pointer_cast<Motion>(shared_from_this());
}

void Motion::postUpdate() {
    if (_object) {
        Ref<GxObject> o = _object;
        o->setPosition(x, y);
    }
}

} // namespace gx
