#include "gx/tweens/misc/AngleTween.h"

#include <cmath>

#include "gx/GxSprite.h"

namespace gx {

double AngleTween::shortestTurn(double fromAngle, double toAngle) {
    // Brought into -180..180 first, so that a difference of more than a full
    // turn still ends on the target; a half turn goes a fixed way, never one
    // chosen by chance.
    return std::remainder(toAngle - fromAngle, 360.0);
}

Ref<AngleTween> AngleTween::tween(double fromAngle, double toAngle, double d, const Ref<GxSprite>& target) {
    angle = _start = fromAngle;
    _range = shortestTurn(fromAngle, toAngle);
    duration = d;
    sprite = target;
    start();
    return std::static_pointer_cast<AngleTween>(shared_from_this());
}

void AngleTween::update() {
    GxTween::update();
    angle = std::fmod(_start + _range * scale, 360.0);
    if (angle < 0) angle += 360;
    if (sprite) {
        Ref<GxSprite> target = sprite;
        target->set_angle(angle);
    }
}

void AngleTween::destroy() {
    GxTween::destroy();
    sprite = nullptr;
}

Ref<AngleTween> GxTween::angle(const Ref<GxSprite>& sprite, double fromAngle, double toAngle, double duration,
                               const TweenOptions& options) {
    auto t = make<AngleTween>(&options);
    t->tween(fromAngle, toAngle, duration, sprite);
    addToManager(t);
    return t;
}

} // namespace gx
