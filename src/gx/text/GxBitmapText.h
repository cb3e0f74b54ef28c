#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gx/GxSprite.h"

namespace gx {

class PxBitmapFont;

// A text drawn glyph by glyph from a bitmap font, straight into the cameras'
// draw stacks (no text bitmap is made). Lines break at "\n" and, with word
// wrap and a field width, between words; a word wider than the field is
// broken between letters. Each line is aligned within the text's width.
class GxBitmapText : public GxSprite {
protected:
    GX_MADE_BY_MAKE;
    explicit GxBitmapText(const Ref<PxBitmapFont>& font = nullptr, double X = 0, double Y = 0,
                          const std::string& text = "");

public:
    virtual const std::string& set_text(const std::string& value);
    const std::string& get_text() const { return _text; }
    virtual Ref<PxBitmapFont> set_font(const Ref<PxBitmapFont>& value);
    const Ref<PxBitmapFont>& get_font() const { return _font; }
    // "left", "center" or "right".
    virtual const std::string& set_alignment(const std::string& value);
    const std::string& get_alignment() const { return _alignment; }
    // 0 sizes the text to its longest line.
    virtual int32_t set_fieldWidth(int32_t value);
    int32_t get_fieldWidth() const { return _fieldWidth; }
    virtual bool set_wordWrap(bool value);
    bool get_wordWrap() const { return _wordWrap; }
    virtual int32_t set_letterSpacing(int32_t value);
    virtual int32_t set_lineSpacing(int32_t value);
    virtual double set_fontScale(double value);
    // The text's own colour (RGB); the sprite's colour tints it.
    virtual uint32_t set_textColor(uint32_t value);
    uint32_t get_textColor() const { return _textColor; }

    // The laid-out lines and their widths in pixels.
    const std::vector<std::string>& lines();
    int32_t lineWidth(size_t line);
    // Distance from the top of one line to the top of the next.
    double lineAdvance();

    void draw() override;
    void destroy() override;

protected:
    Ref<PxBitmapFont> _font;
    std::string _text;
    std::string _alignment = "left";
    int32_t _fieldWidth = 0;
    bool _wordWrap = false;
    int32_t _letterSpacing = 0;
    int32_t _lineSpacing = 0;
    double _fontScale = 1;
    uint32_t _textColor = 0xFFFFFF;

    bool _layoutDirty = true;
    std::vector<std::string> _lines;
    std::vector<int32_t> _lineWidths;
    std::vector<double> _records;

    virtual void updateLayout();
    int32_t measure(const std::string& s);
    void wrapParagraph(const std::string& paragraph);
};

} // namespace gx
