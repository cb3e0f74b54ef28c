#include "game/common/BlindEffect.h"

#include "gx/tweens/GxEase.h"
#include "gx/tweens/GxTween.h"
#include "gx/tweens/misc/VarTween.h"
#include "gx/util/GxPoint.h"

namespace game {

BlindEffect::BlindEffect(uint32_t color, double x, double y, int width, int height)
    : gx::GxSprite(x, y), _color(color), _width(width), _height(height) {}

void BlindEffect::postConstruct() {
    gx::GxSprite::postConstruct();
    // Not unique: covers of one size and colour share a cached bitmap.
    makeGraphic(_width, _height, _color);
    set_visible(false);
    scrollFactor->set(0, 0);
}

void BlindEffect::fadeIn(double duration, std::function<void()> onComplete) {
    fade(1, 0, duration, std::move(onComplete));
}

void BlindEffect::fadeOut(double duration, std::function<void()> onComplete) {
    fade(0, 1, duration, std::move(onComplete));
}

void BlindEffect::fade(double from, double to, double duration, std::function<void()> onComplete) {
    set_visible(true);
    set_alpha(from);
    gx::TweenOptions options;
    options.type = gx::GxTween::ONESHOT;
    options.ease = gx::GxEase::quintOut;
    // A running fade is left alone: a second call runs beside it and each
    // calls its own callback. A screen switch drops both unfinished.
    if (onComplete) options.complete = [cb = std::move(onComplete)](const gx::Ref<gx::GxTween>&) { cb(); };
    platform::Dynamic values = platform::Dynamic::object();
    values.set("alpha", to);
    gx::GxTween::tween(std::static_pointer_cast<gx::GxSprite>(shared_from_this()), values, duration, options);
}

} // namespace game
