#pragma once
#include <cstdint>

#include "gx/tweens/GxTween.h"

namespace gx {

class GxSprite;

// Carries an RGB colour and an alpha from start to end values and, when it
// has a sprite, colours the sprite in every step. Alpha travels on its own:
// the top byte of the colours plays no part.
class ColorTween : public GxTween {
protected:
    GX_MADE_BY_MAKE;
    explicit ColorTween(const TweenOptions* options = nullptr) : GxTween(options) {}

public:
    int32_t color = 0;
    double alpha = 1;
    Ref<GxSprite> sprite;
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;

    virtual Ref<ColorTween> tween(double duration, uint32_t fromColor, uint32_t toColor, double fromAlpha = 1,
                                  double toAlpha = 1, const Ref<GxSprite>& sprite = nullptr);
    void update() override;
    void destroy() override;

protected:
    double _startA = 0;
    double _startR = 0;
    double _startG = 0;
    double _startB = 0;
    double _rangeA = 0;
    double _rangeR = 0;
    double _rangeG = 0;
    double _rangeB = 0;
};

} // namespace gx
