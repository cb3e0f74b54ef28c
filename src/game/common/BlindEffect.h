#pragma once
#include <cstdint>
#include <functional>

#include "gx/GxSprite.h"

namespace game {

// The full-screen cover that fades a screen in and out: one solid colour,
// fixed to the screen, tweened on its alpha (quint-out). Add it last so it
// draws over everything.
class BlindEffect final : public gx::GxSprite {
protected:
    GX_MADE_BY_MAKE;
    explicit BlindEffect(uint32_t color = 0xFF000000, double x = 0, double y = 0, int width = 640, int height = 480);

public:
    void postConstruct();

    // Cover from opaque to transparent; onComplete runs when it is clear.
    virtual void fadeIn(double duration = 2.0, std::function<void()> onComplete = nullptr);
    // Cover from transparent to opaque; onComplete runs when it is covered.
    virtual void fadeOut(double duration = 2.0, std::function<void()> onComplete = nullptr);

private:
    void fade(double from, double to, double duration, std::function<void()> onComplete);

    uint32_t _color;
    int _width, _height;
};

} // namespace game
