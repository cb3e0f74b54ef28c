/*
 * Builds a clickable, screen-fixed rectangle button with a shadowed caption, as a group of a
 * GxButton and a GxText. The constructor only stores its arguments; postConstruct builds both
 * parts, so it must run before setText, setBlend or setFormat have any effect. The button's
 * picture comes from framesAtSize, which turns a one-pixel-wide colour strip into padded frames of
 * the button's size and caches them per strip and size. When the strip can't be made so, the strip
 * is loaded as is and stretched. destroy drops the parts and the click callback after the base
 * group is destroyed.
 */
#include "game/common/ui/FlatButton.h"

#include "game/common/Palette.h"
#include "gx/GxG.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"
#include "gx/util/loaders/TextureRegion.h"
#include "platform/graphics/BitmapData.h"
#include "platform/graphics/Rectangle.h"
#include "gx/util/GxNumber.h"
#include "gx/util/GxPoint.h"

namespace game {

FlatButton::FlatButton(int x, int y, int width, int height, std::string text, std::optional<int> fontSize,
                       std::function<void()> onClick, std::string background, std::string align)
    : _fontSize(fontSize ? *fontSize : defaultFontSize(height)), _x(x), _y(y), _width(width), _height(height),
      _text(std::move(text)), _onClick(std::move(onClick)), _background(std::move(background)),
      _align(std::move(align)) {}

int FlatButton::defaultFontSize(int height) { return gx::toInt32(static_cast<double>(height) / 3 * 2); }

// Scans left to right and consumes the "n" with the backslash, so a backslash before any other
// character is kept. Two backslashes followed by n give one backslash and then a line feed.
std::string FlatButton::convertLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The format sets the shadow border and setBorderStyle then fixes its offset at one pixel right
// and down. A zero scroll factor keeps the caption fixed to the screen. The text passes through
// convertLineBreaks.
gx::Ref<gx::GxText> FlatButton::makeCaption(int x, int y, int width, const std::string& text, int fontSize,
                                            const std::string& align) {
    auto label = gx::make<gx::GxText>(x, y, width, text, fontSize);
    label->setFormat(std::string("font_default"), fontSize, 0xFFFFFFFF, align, gx::GxText::BORDER_SHADOW,
                     Palette::kCaptionShadow);
    label->setBorderStyle(gx::GxText::BORDER_SHADOW, Palette::kCaptionShadow, 1, 1);
    label->set_text(convertLineBreaks(text));
    label->scrollFactor->set(0, 0);
    return label;
}

// _onClick is moved into the button here, so the member is empty from then on.
void FlatButton::postConstruct() {
    gx::GxGroup::postConstruct();
    _button = gx::make<gx::GxButton>(_x, _y, std::string(), std::move(_onClick));
    // A 1 x 3 strip gives the normal, highlight and pressed colours. Each is
    // drawn from a frame of the button's size with a margin of its own colour:
    // the renderer's rounding can read a row past a frame's edge, which in the
    // bare strip is the next frame (a stray line of the highlight colour).
    if (auto frames = framesAtSize(_background, _width, _height)) {
        // Frames are counted from the padded picture's height. Example: height 30 and pad 2 give
        // frames of 34 rows, and a 102-row picture gives 3.
        const int count = frames->bitmap->height() / (_height + 2 * kFramePad);
        // The region starts inside the first frame's margin and steps 2 * kFramePad pixels between
        // frames, so only frame interiors are read. For height 30 and 3 frames its height is 3 *
        // 34 - 4 = 98.
        _button->loadGraphic(std::make_shared<gx::TextureRegion>(frames, kFramePad, kFramePad, _width, _height,
                                                                 2 * kFramePad, 2 * kFramePad, _width,
                                                                 count * (_height + 2 * kFramePad) - 2 * kFramePad),
                             true, _width, _height);
    } else {
        // Fallback: the strip itself, stretched to the button's size, with no padding.
        _button->loadGraphic(_background, true);
        _button->setGraphicSize(_width, _height);
    }
    _button->set_alpha(0.67);
    _button->setSize(_width, _height);
    _button->centerOffsets(false);
    _button->scrollFactor->set(0, 0);
    add(_button);

    _label = makeCaption(_x, _y, _width, _text, _fontSize, _align);
    add(_label);
    // The caption now holds the text, so the stored copy is no longer needed.
    _text.clear();
}

// The cache key joins strip and size, for example "bc_default@80x30", so each size of one strip is
// built once.
gx::Ref<gx::CachedGraphics> FlatButton::framesAtSize(const std::string& strip, int width, int height) {
    // Null for a non-positive size or when no bitmap cache exists; the caller then stretches the
    // raw strip.
    if (width <= 0 || height <= 0 || !gx::GxG::bitmap) return nullptr;
    const std::string key = strip + "@" + std::to_string(width) + "x" + std::to_string(height);
    // Buttons of one size share the picture.
    if (auto cached = gx::GxG::bitmap->get(key)) return cached;
    auto source = gx::GxG::bitmap->add(strip);
    if (!source || !source->bitmap || source->bitmap->width() < 1) return nullptr;
    // Each pixel row of the strip is one frame, and its colour is read from column 0.
    const int count = source->bitmap->height();
    // The product is taken in 64 bits so a large height can't overflow before the limit is
    // checked.
    if (count < 1 || static_cast<int64_t>(height + 2 * kFramePad) * count > 16384) return nullptr;
    const int w = width + 2 * kFramePad, h = height + 2 * kFramePad;
    auto bmp = std::make_shared<platform::BitmapData>(w, h * count, true, 0);
    for (int f = 0; f < count; ++f)
        bmp->fillRect(platform::Rectangle(0, f * h, w, h), source->bitmap->getPixel32(0, f));
    // Stored under the key so the next button of this strip and size gets it from the cache lookup
    // above.
    return gx::GxG::bitmap->add(bmp, false, key);
}

// Does nothing before postConstruct or after destroy, when there is no caption.
void FlatButton::setText(const std::string& text) {
    if (_label) _label->set_text(convertLineBreaks(text));
}

void FlatButton::setBlend(std::optional<platform::BlendMode> blend) {
    if (_label) _label->set_blend(blend);
}

// The size is stored even without a caption, so a call before postConstruct sets the size the
// caption is built with.
void FlatButton::setFormat(const std::string& font, std::optional<int> fontSize, uint32_t color,
                           const std::string& align) {
    if (fontSize) _fontSize = *fontSize;
    if (_label) _label->setFormat(font, _fontSize, color, align);
}

// The base group is destroyed first, and then this group's own references are cleared.
void FlatButton::destroy() {
    gx::GxGroup::destroy();
    _label = nullptr;
    _button = nullptr;
    _onClick = nullptr;
}

} // namespace game
