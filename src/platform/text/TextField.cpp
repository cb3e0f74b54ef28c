/*
 * Holds text as decoded code points, their UTF-8 re-encoding with the byte offset of each one, and
 * one resolved format per character. Setters mark the layout dirty, and every measuring or drawing
 * call first runs layout(), which rebuilds the Pango layout from runs of equal formats, measures
 * each line and places it by its alignment. Colour-only changes keep the layout when the text
 * stays one colour, which is then drawn as the cairo source colour rather than as an attribute.
 */
#include "platform/text/TextField.h"
#include "platform/text/FontRegistry.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Decodes UTF-8; a malformed sequence becomes U+FFFD so layouts always get valid text.
void decode(const std::string& s, std::vector<uint32_t>& out) {
    out.clear();
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char c = s[i];
        uint32_t cp;
        int len;
        // The lead byte gives the sequence length and its payload bits; a stray continuation byte
        // or an invalid lead becomes U+FFFD by itself.
        if (c < 0x80) { cp = c; len = 1; }
        else if ((c >> 5) == 6) { cp = c & 0x1F; len = 2; }
        else if ((c >> 4) == 14) { cp = c & 0x0F; len = 3; }
        else if ((c >> 3) == 30) { cp = c & 0x07; len = 4; }
        else { out.push_back(0xFFFD); ++i; continue; }
        // A sequence cut off by the end of the string yields U+FFFD and resumes at the next byte.
        if (i + len > n) { out.push_back(0xFFFD); ++i; continue; }
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = s[i + k];
            // Each following byte must be a continuation byte (10xxxxxx).
            if ((cc >> 6) != 2) { ok = false; break; }
            cp = (cp << 6) | (cc & 0x3F);
        }
        static const uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms (e.g. C0 80 for U+0000 fails the 0x80 minimum for two bytes),
        // values past U+10FFFF and surrogates.
        if (!ok || cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Only the lead byte is consumed, so "C3 28" gives U+FFFD and then '(' decoded on its
            // own.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
}

// Expects a valid code point, as decode produces; no range check is done here.
void encode(uint32_t cp, std::string& out) {
    if (cp < 0x80) out += char(cp);
    else if (cp < 0x800) { out += char(0xC0 | (cp >> 6)); out += char(0x80 | (cp & 0x3F)); }
    else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12)); out += char(0x80 | ((cp >> 6) & 0x3F)); out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18)); out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F)); out += char(0x80 | (cp & 0x3F));
    }
}

} // namespace

TextField::TextField() {
    // Asking for the default font here loads the built-in fonts on first construction.
    _default.font = FontRegistry::defaultFont().fontName;
    _default.size = 12;
    _default.color = 0;
    _default.bold = false;
    _default.italic = false;
    _default.underline = false;
    _default.align = "left";
}

TextField::~TextField() {
    if (_layout) g_object_unref(_layout);
}

// Overlays the set fields of f on base; colour is cut to 24 bits, so 0xFF112233 becomes 0x112233.
TextField::CharFormat TextField::resolve(const TextFormat& f, const CharFormat& base) const {
    CharFormat c = base;
    if (f.font) c.font = *f.font;
    if (f.size) c.size = *f.size;
    if (f.color) c.color = *f.color & 0xFFFFFF;
    if (f.bold) c.bold = *f.bold;
    if (f.italic) c.italic = *f.italic;
    if (f.underline) c.underline = *f.underline;
    if (f.align) c.align = *f.align;
    return c;
}

void TextField::setText(const std::string& text) {
    // Text is re-encoded from the decoded code points, so _text carries the replacement characters
    // and _offsets matches it; "aé" gives offsets 0 and 1 and a 3-byte _text.
    decode(text, _chars);
    _text.clear();
    _offsets.resize(_chars.size());
    for (size_t i = 0; i < _chars.size(); ++i) {
        _offsets[i] = _text.size();
        encode(_chars[i], _text);
    }
    // Fields the default format leaves unset take CharFormat's own values; a later
    // setDefaultTextFormat does not touch characters already set.
    CharFormat f = resolve(_default, CharFormat{});
    _formats.assign(_chars.size(), f);
    invalidate();
}

void TextField::setTextFormat(const TextFormat& f, int begin, int end) {
    int n = length();
    // begin -1 covers the whole text; begin 3 with end -1 covers [3, 4); begin 10 in a 5-character
    // text clamps to [5, 5) and changes nothing.
    if (begin < 0) { begin = 0; end = n; }
    else if (end < 0) end = begin + 1;
    begin = std::clamp(begin, 0, n);
    end = std::clamp(end, begin, n);
    bool changed = false, recolored = false;
    for (int i = begin; i < end; ++i) {
        CharFormat r = resolve(f, _formats[i]);
        if (r == _formats[i]) continue;
        // A colour difference alone can skip the relayout; any other field changed alongside it
        // forces one.
        if (r.color != _formats[i].color) {
            recolored = true;
            CharFormat same = r;
            same.color = _formats[i].color;
            if (!(same == _formats[i])) changed = true;
        } else {
            changed = true;
        }
        _formats[i] = std::move(r);
    }
    if (changed) invalidate();
    else if (recolored) recolor();
}

void TextField::recolor() {
    // A stale layout or one carrying colour attributes must be rebuilt.
    if (_dirty || !_oneColor) {
        invalidate();
        return;
    }
    // A text that is still a single colour only needs the new _color, applied at draw time.
    for (const CharFormat& c : _formats)
        if (c.color != _formats[0].color) {
            invalidate();
            return;
        }
    _color = _formats.empty() ? 0 : _formats[0].color;
}

TextFormat TextField::getTextFormat(int index) const {
    // Past the end the stored default comes back as is; inside the text every field is set.
    if (index < 0 || index >= length()) return _default;
    const CharFormat& c = _formats[index];
    TextFormat t;
    t.font = c.font; t.size = c.size; t.color = c.color; t.bold = c.bold; t.italic = c.italic;
    t.underline = c.underline; t.align = c.align;
    return t;
}

void TextField::setWidth(double w) {
    if (w != _width) { _width = w; invalidate(); }
}
// Height does not change the layout, so it is not invalidated.
void TextField::setHeight(double h) { _height = h; }
void TextField::setWordWrap(bool v) {
    if (v != _wordWrap) { _wordWrap = v; invalidate(); }
}
// The multiline flag is only stored; layout does not read it.
void TextField::setMultiline(bool v) { _multiline = v; }
void TextField::setAutoSize(TextFieldAutoSize v) {
    if (v != _autoSize) { _autoSize = v; invalidate(); }
}

double TextField::width() const {
    // Self-sizing without wrapping adds the 2-pixel gutter on both sides: a 50-pixel text gives
    // 54.
    if (_autoSize != TextFieldAutoSize::NONE && !_wordWrap) return textWidth() + 4;
    return _width;
}

double TextField::height() const {
    if (_autoSize != TextFieldAutoSize::NONE) return textHeight() + 4;
    return _height;
}

double TextField::textWidth() const { layout(); return _textWidth; }
double TextField::textHeight() const { layout(); return _textHeight; }
int TextField::numLines() const {
    layout();
    // An empty text has no measured lines but counts as one.
    return _lines.empty() ? 1 : static_cast<int>(_lines.size());
}

void TextField::layout() const {
    // Results are cached in mutable members until a setter calls invalidate().
    if (!_dirty) return;
    _dirty = false;
    _lines.clear();
    _textWidth = _textHeight = 0;

    const std::string& firstFont = _chars.empty() ? _default.font.value_or("") : _formats[0].font;
    // The first character's font picks the context, so the whole field is laid out smooth or
    // unsmoothed.
    PangoContext* ctx = FontRegistry::context(FontRegistry::isPixel(firstFont));
    // A layout belongs to its context, so switching between pixel and smooth makes a new one.
    if (_layout && pango_layout_get_context(_layout) != ctx) {
        g_object_unref(_layout);
        _layout = nullptr;
    }
    if (!_layout) _layout = pango_layout_new(ctx);
    // No text: the layout is emptied and no lines are measured, leaving 0 x 0.
    if (_chars.empty()) {
        pango_layout_set_text(_layout, "", 0);
        pango_layout_set_attributes(_layout, nullptr);
        return;
    }
    pango_layout_set_text(_layout, _text.data(), static_cast<int>(_text.size()));

    PangoAttrList* attrs = pango_attr_list_new();
    size_t n = _chars.size();
    // A text of one colour is drawn in it, so that a change of colour alone
    // (an outline drawn in another) needs no new layout.
    _oneColor = std::all_of(_formats.begin(), _formats.end(),
                            [&](const CharFormat& c) { return c.color == _formats[0].color; });
    _color = _formats[0].color;
    size_t runStart = 0;
    // Runs until i == n so the last run is flushed; formats A A B give runs [0, 2) and [2, 3).
    for (size_t i = 1; i <= n; ++i) {
        if (i < n && _formats[i] == _formats[runStart]) continue;
        const CharFormat& f = _formats[runStart];
        guint startByte = static_cast<guint>(_offsets[runStart]);
        guint endByte = static_cast<guint>(i < n ? _offsets[i] : _text.size());
        auto add = [&](PangoAttribute* a) {
            a->start_index = startByte;
            a->end_index = endByte;
            pango_attr_list_insert(attrs, a);
        };
        add(pango_attr_family_new(FontRegistry::family(f.font).c_str()));
        // Absolute size in pixels at the contexts' 72 dpi, at least 1.
        add(pango_attr_size_new_absolute(std::max(1, f.size) * PANGO_SCALE));
        add(pango_attr_weight_new(f.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL));
        add(pango_attr_style_new(f.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL));
        if (f.underline) add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        // Colour attributes only when colours differ; a single colour comes from the cairo source
        // in renderText.
        if (!_oneColor)
            add(pango_attr_foreground_new(((f.color >> 16) & 0xFF) * 257, ((f.color >> 8) & 0xFF) * 257,
                                      (f.color & 0xFF) * 257));
        runStart = i;
    }
    // Words cut at the line's end get no hyphen.
    pango_attr_list_insert(attrs, pango_attr_insert_hyphens_new(FALSE));
    pango_layout_set_attributes(_layout, attrs);
    pango_attr_list_unref(attrs);

    // Justification follows the first character only and applies only when wrapping.
    bool justify = _formats[0].align == "justify";
    if (_wordWrap) {
        // Wraps inside the gutter: width 100 gives 96 pixels, never under 1.
        pango_layout_set_width(_layout, static_cast<int>(std::max(1.0, _width - 4) * PANGO_SCALE));
        pango_layout_set_wrap(_layout, PANGO_WRAP_WORD_CHAR);
    } else {
        pango_layout_set_width(_layout, -1);
    }
    pango_layout_set_justify(_layout, justify && _wordWrap);
    // Lines are laid out left and shifted by the x offsets computed below.
    pango_layout_set_alignment(_layout, PANGO_ALIGN_LEFT);

    PangoLayoutIter* it = pango_layout_get_iter(_layout);
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(it, nullptr, &logical);
        Line l;
        l.y = double(logical.y) / PANGO_SCALE;
        l.width = double(logical.width) / PANGO_SCALE;
        l.height = double(logical.height) / PANGO_SCALE;
        l.baseline = double(pango_layout_iter_get_baseline(it)) / PANGO_SCALE;
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
        // Alignment of the line's first character.
        auto pos = std::upper_bound(_offsets.begin(), _offsets.end(), static_cast<size_t>(line->start_index));
        size_t ci = pos == _offsets.begin() ? 0 : size_t(pos - _offsets.begin()) - 1;
        // The bound keeps the index inside the text for a line starting at its end.
        const std::string& align = _formats[std::min(ci, n - 1)].align;
        l.align = align == "right" ? 1 : align == "center" ? 2 : 0;
        _lines.push_back(l);
        _textWidth = std::max(_textWidth, l.width);
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);

    PangoRectangle all;
    pango_layout_get_extents(_layout, nullptr, &all);
    // Height and width are rounded up to whole pixels.
    _textHeight = std::ceil(double(all.height) / PANGO_SCALE);
    _textWidth = std::ceil(_textWidth);

    // Line offsets inside the text area, now that the widest line is known.
    double avail = (_autoSize != TextFieldAutoSize::NONE && !_wordWrap) ? _textWidth : _width - 4;
    for (Line& l : _lines) {
        if (l.align == 1) l.x = avail - l.width;
        else if (l.align == 2) l.x = (avail - l.width) * 0.5;
    }
}

void TextField::render(cairo_t* cr) const {
    layout();
    // Nothing is drawn for an empty text.
    if (_chars.empty()) return;
    if (_filters.empty()) renderText(cr);
    else drawFiltered(cr, width(), height(), _filters, [this](cairo_t* c) { renderText(c); });
}

void TextField::renderText(cairo_t* cr) const {
    cairo_save(cr);
    // Clips to the box as width() and height() report it, so self-sized fields clip to their
    // measured size.
    cairo_rectangle(cr, 0, 0, width(), height());
    cairo_clip(cr);
    // The same value the colour attribute would give: c * 257 / 65535 == c / 255.
    if (_oneColor)
        cairo_set_source_rgb(cr, ((_color >> 16) & 0xFF) / 255.0, ((_color >> 8) & 0xFF) / 255.0,
                             (_color & 0xFF) / 255.0);
    PangoLayoutIter* it = pango_layout_get_iter(_layout);
    size_t i = 0;
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
        // Draws each line at the gutter plus its x offset, with the pen on its baseline.
        if (i < _lines.size()) {
            cairo_move_to(cr, 2 + _lines[i].x, 2 + _lines[i].baseline);
            pango_cairo_show_layout_line(cr, line);
        }
        ++i;
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
    cairo_restore(cr);
}

} // namespace platform
