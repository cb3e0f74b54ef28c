#pragma once
#include "platform/graphics/BitmapFilter.h"
#include "platform/text/TextFormat.h"

#include <memory>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;

namespace platform {

enum class TextFieldAutoSize { NONE, LEFT, RIGHT, CENTER };

// A box of laid-out text with formats over character ranges. The text sits
// inside a 2-pixel gutter on every side: it wraps at width - 4 and a field
// that sizes itself is textWidth + 4 wide and textHeight + 4 high.
// Character indices count Unicode code points.
class TextField {
public:
    TextField();
    ~TextField();
    TextField(const TextField&) = delete;
    TextField& operator=(const TextField&) = delete;

    const std::string& text() const { return _text; }
    // Replaces the text; every character takes the default text format.
    void setText(const std::string& text);
    int length() const { return static_cast<int>(_chars.size()); }

    const TextFormat& defaultTextFormat() const { return _default; }
    void setDefaultTextFormat(const TextFormat& f) { _default = f; }
    // Applies the set fields of f to characters [begin, end). begin -1: the
    // whole text; end -1: the one character at begin. Clamped to the text.
    void setTextFormat(const TextFormat& f, int begin = -1, int end = -1);
    // The format of one character (the default format past the end).
    TextFormat getTextFormat(int index) const;

    double width() const;
    void setWidth(double w);
    double height() const;
    void setHeight(double h);
    bool wordWrap() const { return _wordWrap; }
    void setWordWrap(bool v);
    bool multiline() const { return _multiline; }
    void setMultiline(bool v);
    bool selectable() const { return _selectable; }
    void setSelectable(bool v) { _selectable = v; }
    bool embedFonts() const { return _embedFonts; }
    void setEmbedFonts(bool v) { _embedFonts = v; }
    TextFieldAutoSize autoSize() const { return _autoSize; }
    void setAutoSize(TextFieldAutoSize v);
    const std::vector<std::shared_ptr<BitmapFilter>>& filters() const { return _filters; }
    void setFilters(std::vector<std::shared_ptr<BitmapFilter>> f) { _filters = std::move(f); }

    // Widest line and summed line heights, both without the gutter; 0 x 0 for no text.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;

    // Draws the text in field coordinates (0, 0 is the box's corner) onto cr,
    // clipped to the box, through the filters (whose effects may reach
    // past the box).
    void render(cairo_t* cr) const;

private:
    struct CharFormat {
        std::string font;
        int size = 12;
        uint32_t color = 0;
        bool bold = false, italic = false, underline = false;
        std::string align = "left";
        bool operator==(const CharFormat&) const = default;
    };
    struct Line {
        double x = 0, y = 0, width = 0, height = 0, baseline = 0;
        int align = 0;  // 0 left, 1 right, 2 center
    };
    CharFormat resolve(const TextFormat& f, const CharFormat& base) const;
    void invalidate() { _dirty = true; }
    // Colours alone changed: a text of one colour keeps its layout.
    void recolor();
    void layout() const;
    void renderText(cairo_t* cr) const;

    std::string _text;
    std::vector<uint32_t> _chars;
    std::vector<size_t> _offsets;  // byte offset of each character
    std::vector<CharFormat> _formats;
    TextFormat _default;
    double _width = 100, _height = 100;
    bool _wordWrap = false, _multiline = false, _selectable = true, _embedFonts = false;
    TextFieldAutoSize _autoSize = TextFieldAutoSize::NONE;
    std::vector<std::shared_ptr<BitmapFilter>> _filters;

    mutable bool _dirty = true;
    // Set when the layout carries no colours: the whole text is drawn in _color.
    mutable bool _oneColor = false;
    mutable uint32_t _color = 0;
    mutable PangoLayout* _layout = nullptr;
    mutable std::vector<Line> _lines;
    mutable double _textWidth = 0, _textHeight = 0;
};

} // namespace platform
