#pragma once
#include <memory>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/text/TextField.h"

namespace gx {

// A text field shown on the display list: the field is drawn into the
// bitmap again whenever its text, width or height changes.
class TextBitmap : public platform::Bitmap {
public:
    TextBitmap(const platform::TextFormat& format, double width, double height, bool multiline = false);

    platform::TextField& field() { return _field; }
    const std::string& text() const { return _field.text(); }
    void setText(const std::string& text);
    void setWidth(double width);
    void setHeight(double height);
    void setColor(uint32_t rgb);
    // Draws the field into the bitmap now (after changing formats directly).
    void redraw();

private:
    platform::TextField _field;
};

} // namespace gx
