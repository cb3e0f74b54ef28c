#pragma once
#include <functional>
#include <optional>
#include <string>

#include "gx/group/GxGroup.h"
#include "gx/text/GxText.h"
#include "gx/ui/GxButton.h"
#include "gx/util/loaders/CachedGraphics.h"
#include "platform/graphics/BlendMode.h"

namespace game {

// The game's text button: a flat translucent rectangle (a 1 x 3 strip of the
// normal, highlight and pressed colours, stretched) with a shadowed caption
// on top. Parts are placed once, fixed to the screen; show, hide, enable and
// disable it as a group.
class FlatButton final : public gx::GxGroup {
protected:
    GX_MADE_BY_MAKE;
    // A "\n" (backslash, n) in text becomes a line break. Without a font
    // size the caption is two thirds of the height, truncated.
    FlatButton(int x, int y, int width, int height, std::string text, std::optional<int> fontSize = std::nullopt,
               std::function<void()> onClick = nullptr, std::string background = "bc_default",
               std::string align = "center");

public:
    void postConstruct();

    virtual void setText(const std::string& text);
    // The caption's blend only; the rectangle keeps its own.
    virtual void setBlend(std::optional<platform::BlendMode> blend);
    // Plain caption format: drops the shadow. A missing size keeps the last one.
    virtual void setFormat(const std::string& font = "font_default", std::optional<int> fontSize = std::nullopt,
                           uint32_t color = 0xFFFFFFFF, const std::string& align = "center");

    void destroy() override;

    int fontSize() const { return _fontSize; }
    const gx::Ref<gx::GxText>& label() const { return _label; }
    const gx::Ref<gx::GxButton>& button() const { return _button; }

    // Every backslash-n in text becomes a line feed; no other escape.
    static std::string convertLineBreaks(const std::string& text);
    // Builds a caption in the flat style: font_default, white, 1-pixel shadow.
    static gx::Ref<gx::GxText> makeCaption(int x, int y, int width, const std::string& text, int fontSize,
                                           const std::string& align);
    // The caption size a height gives when none is chosen.
    static int defaultFontSize(int height);
    // The strip's frames, one colour each, as a column of frames of width x
    // height, each with a margin of kFramePad pixels of its own colour (cached
    // per strip and size); null when the strip can't be made so.
    static constexpr int kFramePad = 2;
    static gx::Ref<gx::CachedGraphics> framesAtSize(const std::string& strip, int width, int height);

private:
    int _fontSize = 0;
    gx::Ref<gx::GxText> _label;
    gx::Ref<gx::GxButton> _button;

    int _x, _y, _width, _height;
    std::string _text;
    std::function<void()> _onClick;
    std::string _background, _align;
};

} // namespace game
