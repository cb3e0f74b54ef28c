/*
 * Keeps layout lazy: each setter that changes line breaks or sizes sets a dirty flag, and lines,
 * lineWidth and draw rebuild the lines, their widths and the frame size before reading them.
 * Layout splits the text at newlines, wraps each paragraph first by words and then by letters, and
 * measures each line with the font. Drawing appends one 11-number record per glyph to the draw
 * stack of each visible camera, using the font's graphics and shifting each line for its
 * alignment.
 */
#include "gx/text/GxBitmapText.h"

#include <algorithm>
#include <cmath>

#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/system/layer/DrawStackItem.h"
#include "gx/text/pxText/PxBitmapFont.h"
#include "gx/util/GxPoint.h"

namespace gx {

GxBitmapText::GxBitmapText(const Ref<PxBitmapFont>& font, double X, double Y, const std::string& text)
    : GxSprite(X, Y), _font(font), _text(text) {}

const std::string& GxBitmapText::set_text(const std::string& value) {
    // Setting the same string again does not force a relayout.
    if (value != _text) {
        _text = value;
        _layoutDirty = true;
    }
    return _text;
}

Ref<PxBitmapFont> GxBitmapText::set_font(const Ref<PxBitmapFont>& value) {
    _font = value;
    _layoutDirty = true;
    return _font;
}

const std::string& GxBitmapText::set_alignment(const std::string& value) {
    // Alignment is read only in draw, so it leaves the layout clean.
    _alignment = value;
    return _alignment;
}

int32_t GxBitmapText::set_fieldWidth(int32_t value) {
    // Negative widths become 0, which turns wrapping off and sizes the text to its widest line.
    _fieldWidth = std::max(value, 0);
    _layoutDirty = true;
    return _fieldWidth;
}

bool GxBitmapText::set_wordWrap(bool value) {
    _wordWrap = value;
    _layoutDirty = true;
    return _wordWrap;
}

int32_t GxBitmapText::set_letterSpacing(int32_t value) {
    _letterSpacing = value;
    _layoutDirty = true;
    return _letterSpacing;
}

int32_t GxBitmapText::set_lineSpacing(int32_t value) {
    _lineSpacing = value;
    _layoutDirty = true;
    return _lineSpacing;
}

double GxBitmapText::set_fontScale(double value) {
    // A zero or negative scale falls back to 1.
    _fontScale = value > 0 ? value : 1;
    _layoutDirty = true;
    return _fontScale;
}

uint32_t GxBitmapText::set_textColor(uint32_t value) {
    // Any top byte is dropped, so 0xFF112233 is stored as 0x112233; colour only matters in draw,
    // so the layout stays clean.
    _textColor = value & 0xFFFFFF;
    return _textColor;
}

int32_t GxBitmapText::measure(const std::string& s) {
    // Without a font, every width is 0.
    return _font ? _font->getTextWidth(s, _letterSpacing, _fontScale) : 0;
}

double GxBitmapText::lineAdvance() {
    return (_font ? _font->getFontHeight() * _fontScale : 0) + _lineSpacing;
}

void GxBitmapText::wrapParagraph(const std::string& paragraph) {
    // Without wrapping, the paragraph stays whole as one line.
    if (!_wordWrap || _fieldWidth <= 0) {
        _lines.push_back(paragraph);
        return;
    }
    std::string line;
    size_t start = 0;
    // The <= lets a trailing space produce a last empty word, and it makes an empty paragraph
    // still yield one empty line.
    while (start <= paragraph.size()) {
        size_t end = paragraph.find(' ', start);
        if (end == std::string::npos) end = paragraph.size();
        std::string word = paragraph.substr(start, end - start);
        start = end + 1;
        // Repeated spaces produce empty words, so those spaces are kept inside the line.
        std::string candidate = line.empty() ? word : line + " " + word;
        if (measure(candidate) <= _fieldWidth) {
            line = candidate;
            continue;
        }
        // The word does not fit, so the current line is finished and the word starts the next one.
        if (!line.empty()) _lines.push_back(line);
        line.clear();
        // A word wider than the field is broken between letters, at least
        // one letter (a whole UTF-8 character) a line.
        while (measure(word) > _fieldWidth) {
            size_t cut = 0, next = 0;
            while (next < word.size()) {
                size_t len = 1;
                const unsigned char lead = static_cast<unsigned char>(word[next]);
                // The lead byte gives the UTF-8 length; any other byte, continuation bytes
                // included, counts as one.
                if (lead >= 0xF0) len = 4;
                else if (lead >= 0xE0) len = 3;
                else if (lead >= 0xC0) len = 2;
                // cut > 0 takes the first letter unconditionally, so each pass makes progress.
                if (cut > 0 && measure(word.substr(0, next + len)) > _fieldWidth) break;
                // The min keeps a sequence cut short at the end of the word inside the string.
                next = std::min(word.size(), next + len);
                cut = next;
            }
            if (cut >= word.size()) break;  // one letter wider than the field stays whole
            _lines.push_back(word.substr(0, cut));
            word = word.substr(cut);
        }
        // The remainder now fits, and it starts a new line that later words may join.
        line = word;
    }
    _lines.push_back(line);
}

void GxBitmapText::updateLayout() {
    _layoutDirty = false;
    _lines.clear();
    _lineWidths.clear();
    size_t start = 0;
    while (true) {
        size_t end = _text.find('\n', start);
        // Each newline-separated paragraph is wrapped on its own, so "a\n\nb" gives three lines,
        // and a trailing "\n" gives a last empty line.
        wrapParagraph(_text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    int32_t widest = 0;
    for (const std::string& line : _lines) {
        _lineWidths.push_back(measure(line));
        widest = std::max(widest, _lineWidths.back());
    }
    const int32_t w = _fieldWidth > 0 ? _fieldWidth : widest;
    // Each line adds one advance, minus the spacing after the last: 3 lines with font height 8,
    // scale 2 and spacing 4 give 3*20-4 = 56.
    const double h = _lines.empty() ? 0 : _lines.size() * lineAdvance() - _lineSpacing;
    frameWidth = w;
    // The max covers a negative line spacing that would make the height negative.
    frameHeight = static_cast<int32_t>(std::ceil(std::max(h, 0.0)));
    set_width(frameWidth);
    set_height(frameHeight);
}

const std::vector<std::string>& GxBitmapText::lines() {
    if (_layoutDirty) updateLayout();
    return _lines;
}

int32_t GxBitmapText::lineWidth(size_t line) {
    if (_layoutDirty) updateLayout();
    return line < _lineWidths.size() ? _lineWidths[line] : 0;
}

void GxBitmapText::draw() {
    if (_layoutDirty) updateLayout();
    // Layout runs first so the frame size is current even when nothing is drawn.
    if (!_font || !_font->cachedGraphics || alpha == 0 || _text.empty()) return;
    GxCameraList* cams = get_cameras();
    if (!cams) return;
    const double advance = lineAdvance();
    for (size_t c = 0; c < cams->size(); ++c) {
        GxCamera* camera = (*cams)[c].get();
        if (!camera || !camera->visible() || !camera->exists()) continue;
        // Whole pixels keep the glyphs as crisp as they are in the font.
        const double px = std::floor(x - camera->scroll->x * scrollFactor->x - offset->x);
        const double py = std::floor(y - camera->scroll->y * scrollFactor->y - offset->y);
        // Text wholly outside this camera is skipped.
        if (px + frameWidth < 0 || px > camera->width || py + frameHeight < 0 || py > camera->height) continue;
        DrawStackItem* item =
            camera->getDrawStackItem(_font->cachedGraphics, true, _blendInt, antialiasing).get();
        const double a = camera->alpha * alpha;
        for (size_t i = 0; i < _lines.size(); ++i) {
            double ox = 0;
            // For example, a frame of 100 and a line of 37 give an offset of floor(31.5) = 31.
            if (_alignment == "center") ox = std::floor((frameWidth - _lineWidths[i]) / 2.0);
            else if (_alignment == "right") ox = frameWidth - _lineWidths[i];
            // The buffer is reused for each line; render fills it with 6 numbers per glyph.
            _records.clear();
            _font->render(_records, _lines[i], _textColor, color, a, px + ox, py + std::floor(i * advance),
                          _letterSpacing, _fontScale, true);
            // Each 6-number record becomes 11: entries 1 and 2, then entry 0, then the scale on a
            // 2x2 diagonal with zero skew, then entries 3 to 5 and the combined alpha. A trailing
            // incomplete record is skipped.
            for (size_t k = 0; k + 5 < _records.size(); k += 6) {
                double* out = item->append(11);
                out[0] = _records[k + 1];
                out[1] = _records[k + 2];
                out[2] = _records[k];
                out[3] = _fontScale;
                out[4] = 0;
                out[5] = 0;
                out[6] = _fontScale;
                out[7] = _records[k + 3];
                out[8] = _records[k + 4];
                out[9] = _records[k + 5];
                out[10] = a;
            }
        }
    }
}

void GxBitmapText::destroy() {
    // The font reference is dropped before the sprite's own teardown.
    _font = nullptr;
    _lines.clear();
    _lineWidths.clear();
    GxSprite::destroy();
}

} // namespace gx
