/*
 * Declares a group of a panel sprite and a caption made from stored constructor arguments in
 * postConstruct. Text and blend changes touch the caption only.
 */
#pragma once
#include <optional>
#include <string>

#include "gx/GxSprite.h"
#include "gx/group/GxGroup.h"
#include "gx/text/GxText.h"
#include "platform/graphics/BlendMode.h"

namespace game {

// A shadowed caption on a translucent dark-blue panel, fixed to the screen.
class FlatLabel final : public gx::GxGroup {
public:
    // The fill passed to makeGraphic; every label of one size shares the resulting bitmap.
    static constexpr uint32_t kPanelColor = 0xAA000033;

protected:
    GX_MADE_BY_MAKE;
    // The font size defaults to 18, unlike the button, whose size comes from its height.
    FlatLabel(int x, int y, int width, int height, std::string text, int fontSize = 18,
              std::string align = "center");

public:
    void postConstruct();

    virtual void setText(const std::string& text);
    virtual void setBlend(std::optional<platform::BlendMode> blend);

    void destroy() override;

    int fontSize() const { return _fontSize; }
    const gx::Ref<gx::GxText>& label() const { return _label; }
    const gx::Ref<gx::GxSprite>& background() const { return _background; }

private:
    int _fontSize;
    gx::Ref<gx::GxText> _label;
    gx::Ref<gx::GxSprite> _background;

    int _x, _y, _width, _height;
    std::string _text, _align;
};

} // namespace game
