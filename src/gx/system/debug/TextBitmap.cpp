/*
 * Wraps a non-selectable, embedded-font text field and keeps it rendered into this bitmap's own
 * pixels. Every setter changes the field and then calls redraw(), which repaints the whole field
 * into a bitmap sized to it. Setters that find the value unchanged skip the redraw.
 */
#include "gx/system/debug/TextBitmap.h"

#include <algorithm>
#include <cmath>

namespace gx {

TextBitmap::TextBitmap(const platform::TextFormat& format, double width, double height, bool multiline) {
    _field.setSelectable(false);
    _field.setEmbedFonts(true);
    _field.setMultiline(multiline);
    _field.setWordWrap(multiline);
    _field.setDefaultTextFormat(format);
    _field.setWidth(width);
    _field.setHeight(height);
    redraw();
}

void TextBitmap::setText(const std::string& text) {
    if (text == _field.text()) return;
    _field.setText(text);
    redraw();
}

void TextBitmap::setWidth(double width) {
    if (width == _field.width()) return;
    _field.setWidth(width);
    redraw();
}

void TextBitmap::setHeight(double height) {
    if (height == _field.height()) return;
    _field.setHeight(height);
    redraw();
}

// The colour goes into the default format for later text and is also applied to the text already
// in the field.
void TextBitmap::setColor(uint32_t rgb) {
    platform::TextFormat f;
    f.color = rgb;
    auto def = _field.defaultTextFormat();
    def.color = rgb;
    _field.setDefaultTextFormat(def);
    _field.setTextFormat(f);
    redraw();
}

void TextBitmap::redraw() {
    // Sizes are rounded up and kept at least 1: a width of 120.4 gives 121 pixels, and a width of
    // 0 gives 1.
    const int w = std::max(1, static_cast<int>(std::ceil(_field.width())));
    const int h = std::max(1, static_cast<int>(std::ceil(_field.height())));
    // A new bitmap is made only on a size change; otherwise the old one is cleared to transparent
    // so earlier text does not show through.
    if (!bitmapData || bitmapData->width() != w || bitmapData->height() != h) {
        bitmapData = std::make_shared<platform::BitmapData>(w, h, true, 0);
    } else {
        bitmapData->fillRect(bitmapData->rect(), 0);
    }
    bitmapData->draw(_field);
}

} // namespace gx
