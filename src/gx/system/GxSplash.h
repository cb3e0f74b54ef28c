#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "gx/GxState.h"
#include "gx/util/GxClass.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/graphics/BitmapData.h"
#include "platform/graphics/Graphics.h"

namespace gx {

class GxTimer;
class GxTween;
class TextBitmap;
class GxFields;

// The engine's start-up screen: a five-part logo drawn piece by piece on
// the stage, a caption coloured with each piece, a chime, then a fade out
// and the real first state. It runs on the platform clock (no fixed steps)
// and keeps the keys and the auto-pause off meanwhile, putting them back
// at the end.
class GxSplash : public GxState {
public:
    static inline std::optional<GxClass<GxState>> nextState;
    static constexpr const char* CAPTION = "Quenderby";

protected:
    GX_MADE_BY_MAKE;
    explicit GxSplash(int maxSize = 0);

public:
    void create() override;
    void destroy() override;
    void onResize(int width, int height) override;

    virtual void timerCallback(GxTimer* timer);
    virtual void drawGreen();
    virtual void drawYellow();
    virtual void drawRed();
    virtual void drawBlue();
    virtual void drawLightBlue();
    virtual void onComplete(GxTween* tween);

    const std::shared_ptr<platform::Sprite>& logoSprite() const { return _sprite; }
    const std::shared_ptr<TextBitmap>& caption() const { return _text; }
    int32_t curPart() const { return _curPart; }

    // The start-up sound when the assets hold none: a short bell chord.
    static std::vector<float> chime(int rate);

private:
    void fillPolygon(uint32_t color, std::initializer_list<std::pair<double, double>> points);
    void redrawLogo();

    std::shared_ptr<platform::Sprite> _sprite;
    std::shared_ptr<platform::Graphics> _gfx;
    std::shared_ptr<platform::Bitmap> _logo;
    std::shared_ptr<TextBitmap> _text;
    std::shared_ptr<GxFields> _spriteAlpha, _textAlpha;
    std::vector<double> _times;
    std::vector<uint32_t> _colors;
    std::vector<std::function<void()>> _functions;
    int32_t _curPart = 0;
    uint32_t _cachedBgColor = 0;
    bool _cachedTimestep = true;
    bool _cachedAutoPause = true;
    bool _created = false, _restored = false;
};

} // namespace gx
