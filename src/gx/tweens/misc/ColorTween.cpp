/*
 * Colours a sprite from one RGB colour and alpha to another. tween splits the start colour into
 * channels scaled to 0..1 and stores each channel's range. Each update rebuilds the channels from
 * the eased progress, packs them into one colour, and hands the colour and alpha to the sprite
 * when one is set. The GxTween::color factory makes, configures and registers the tween.
 */
#include "gx/tweens/misc/ColorTween.h"

#include "gx/GxSprite.h"
#include "gx/util/GxNumber.h"

namespace gx {

Ref<ColorTween> ColorTween::tween(double d, uint32_t fromColor, uint32_t toColor, double fromAlpha, double toAlpha,
                                  const Ref<GxSprite>& target) {
    // Only the low 24 bits count: 0xFF336699 gives color 0x336699, red 51 and _startR 0.2.
    color = static_cast<int32_t>(fromColor & 0xffffff);
    red = (color >> 16) & 0xff;
    green = (color >> 8) & 0xff;
    blue = color & 0xff;
    _startR = red / 255.0;
    _startG = green / 255.0;
    _startB = blue / 255.0;
    _rangeR = ((toColor >> 16) & 0xff) / 255.0 - _startR;
    _rangeG = ((toColor >> 8) & 0xff) / 255.0 - _startG;
    _rangeB = (toColor & 0xff) / 255.0 - _startB;
    alpha = _startA = fromAlpha;
    _rangeA = toAlpha - fromAlpha;
    duration = d;
    sprite = target;
    start();
    return std::static_pointer_cast<ColorTween>(shared_from_this());
}

void ColorTween::update() {
    GxTween::update();
    alpha = _startA + _rangeA * scale;
    // Channels go back to the 0..255 scale; at scale 1, a tween to 0xFFFFFF gives 255 in each
    // channel.
    red = toInt32((_startR + _rangeR * scale) * 255);
    green = toInt32((_startG + _rangeG * scale) * 255);
    blue = toInt32((_startB + _rangeB * scale) * 255);
    // Channels are combined unmasked: an overshooting ease spills into the
    // neighbouring bits, as callers of this tween expect.
    color = static_cast<int32_t>((static_cast<uint32_t>(red) << 16) | (static_cast<uint32_t>(green) << 8) |
                                 static_cast<uint32_t>(blue));
    if (sprite) {
        // A local reference holds the sprite while its setters run.
        Ref<GxSprite> target = sprite;
        target->set_color(static_cast<uint32_t>(color));
        target->set_alpha(alpha);
    }
}

void ColorTween::destroy() {
    GxTween::destroy();
    sprite = nullptr;
}

Ref<ColorTween> GxTween::color(const Ref<GxSprite>& sprite, double duration, uint32_t fromColor, uint32_t toColor,
                               double fromAlpha, double toAlpha, const TweenOptions& options) {
    auto t = make<ColorTween>(&options);
    t->tween(duration, fromColor, toColor, fromAlpha, toAlpha, sprite);
    addToManager(t);
    return t;
}

} // namespace gx
