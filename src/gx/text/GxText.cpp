/*
 * Renders text by drawing a platform TextField into a bitmap held in cached graphics. Setters
 * change the field or its default format and set dirty, and calcFrame redraws. calcFrame resizes
 * the bitmap to the field, draws the field once per border offset in border colours and once more
 * in text colours, and lays the ranged GxTextFormat list over the default format before each of
 * those passes. Most setters return their argument unchanged until postConstruct creates the field
 * and default format. A property table exposes the accessors by name.
 */
#include "gx/text/GxText.h"
#include "platform/graphics/PixelDraw.h"

#include <algorithm>
#include <cmath>

#include "gx/GxG.h"
#include "gx/system/GxAssets.h"
#include "gx/system/layer/TileSheetData.h"
#include "gx/system/layer/frames/GxSpriteFrames.h"
#include "gx/util/GxDestroyUtil.h"
#include "gx/util/GxPoint.h"
#include "gx/util/GxNumber.h"
#include "platform/text/FontRegistry.h"

namespace gx {

const GxPropertyTable& GxText::staticTable() {
    // The table is built once on first use and chained to GxSprite's table, so inherited names
    // resolve as well.
    static const GxPropertyTable table = [] {
        GxPropertyTable t(&GxSprite::staticTable());
        using T = GxText;
        t.accessor<T>("text", [](T& s) { return s.get_text(); }, [](T& s, const std::string& v) { s.set_text(v); });
        t.accessor<T>("size", [](T& s) { return s.get_size(); }, [](T& s, double v) { s.set_size(v); });
        t.accessor<T>("font", [](T& s) { return s.get_font(); }, [](T& s, const std::string& v) { s.set_font(v); });
        t.accessor<T>("systemFont", [](T& s) { return s.get_systemFont(); },
                    [](T& s, const std::string& v) { s.set_systemFont(v); });
        // Read-only: embedding changes only through set_font, set_systemFont or setFormat.
        t.accessor<T>("embedded", [](T& s) { return s.get_embedded(); }, nullptr);
        t.accessor<T>("bold", [](T& s) { return s.get_bold(); }, [](T& s, bool v) { s.set_bold(v); });
        t.accessor<T>("italic", [](T& s) { return s.get_italic(); }, [](T& s, bool v) { s.set_italic(v); });
        t.accessor<T>("wordWrap", [](T& s) { return s.get_wordWrap(); }, [](T& s, bool v) { s.set_wordWrap(v); });
        t.accessor<T>("alignment", [](T& s) { return s.get_alignment(); },
                    [](T& s, const std::string& v) { s.set_alignment(v); });
        t.accessor<T>("fieldWidth", [](T& s) { return s.get_fieldWidth(); },
                    [](T& s, double v) { s.set_fieldWidth(v); });
        t.accessor<T>("autoSize", [](T& s) { return s.get_autoSize(); }, [](T& s, bool v) { s.set_autoSize(v); });
        t.accessor<T>("borderStyle", [](T& s) { return static_cast<int32_t>(s.borderStyle); },
                    [](T& s, int32_t v) { s.set_borderStyle(v); });
        t.accessor<T>("borderColor", [](T& s) { return s.borderColor; }, [](T& s, uint32_t v) { s.set_borderColor(v); });
        t.accessor<T>("borderSize", [](T& s) { return s.borderSize; }, [](T& s, double v) { s.set_borderSize(v); });
        t.accessor<T>("borderQuality", [](T& s) { return s.borderQuality; },
                    [](T& s, double v) { s.set_borderQuality(v); });
        return t;
    }();
    return table;
}

GxText::GxText(double X, double Y, double Width, std::optional<std::string> Text, int Size, bool EmbeddedFont)
    : GxSprite(X, Y), _ctorWidth(Width), _ctorText(Text.value_or("")), _ctorSize(Size), _ctorEmbedded(EmbeddedFont) {}

void GxText::postConstruct() {
    GxSprite::postConstruct();
    // The filter list starts out present and empty.
    _filters.emplace();
    _textField = std::make_shared<platform::TextField>();
    _textField->setSelectable(false);
    _textField->setMultiline(true);
    _textField->setWordWrap(true);
    _defaultFormat = std::make_shared<platform::TextFormat>(GxAssets::FONT_DEFAULT, _ctorSize, 0xFFFFFFu);
    _formatAdjusted = std::make_shared<platform::TextFormat>();
    _textField->setDefaultTextFormat(*_defaultFormat);
    _textField->setText(_ctorText);
    // A width of 0 or less turns wrapping off and autoSize on.
    set_fieldWidth(_ctorWidth);
    _textField->setEmbedFonts(_ctorEmbedded);
    _formats.clear();
    // This is a starting height; regenGraphics resizes the field and the bitmap to the text.
    _textField->setHeight(_ctorText.empty() ? 1 : 10);
    allowCollisions = 0;
    moves = false;
    // A unique key gives each text its own bitmap cache entry.
    std::string key = GxG::bitmap->getUniqueKey("text");
    // The bitmap starts at least 1 pixel wide and 1 high; calcFrame grows it to the text.
    makeGraphic(_ctorWidth > 0 ? toInt32(_ctorWidth) : 1, 1, 0, false, key);
    if (!_ctorText.empty()) calcFrame();
    shadowOffset = GxPoint::get(1, 1);
}

void GxText::destroy() {
    _textField = nullptr;
    _defaultFormat = nullptr;
    _formatAdjusted = nullptr;
    _filters.reset();
    // Formats are destroyed here, not just released.
    for (auto& f : _formats)
        if (f) f->destroy();
    _formats.clear();
    // The point goes back through GxDestroyUtil::put, and whatever that returns is kept.
    shadowOffset = GxDestroyUtil::put(shadowOffset);
    GxSprite::destroy();
}

void GxText::reapplyDefault() {
    if (!_textField) return;
    _textField->setDefaultTextFormat(*_defaultFormat);
    // This also overwrites the ranged formats in the field until applyFormats lays them on again
    // during calcFrame.
    _textField->setTextFormat(*_defaultFormat, 0, _textField->length());
}

void GxText::updateColorTransform() {
    // At full alpha the colour transform is left unused; otherwise only its alpha multiplier is
    // set.
    if (alpha == 1) {
        if (colorTransform) colorTransform->alphaMultiplier = 1;
        useColorTransform = false;
    } else {
        if (colorTransform) colorTransform->alphaMultiplier = alpha;
        else colorTransform = std::make_unique<platform::ColorTransform>(1, 1, 1, alpha);
        useColorTransform = true;
    }
    dirty = true;
}

uint32_t GxText::set_color(uint32_t Color) {
    Color &= 0xFFFFFF;
    // Before postConstruct, the colour goes to the sprite.
    if (!_defaultFormat) return GxSprite::set_color(Color);
    // An unchanged colour returns early and leaves the text clean.
    if (_defaultFormat->color && *_defaultFormat->color == Color) return Color;
    _defaultFormat->color = Color;
    storeColor(Color);
    reapplyDefault();
    dirty = true;
    return Color;
}

Ref<CachedGraphics> GxText::set_cachedGraphics(const Ref<CachedGraphics>& Value) {
    GxSprite::set_cachedGraphics(Value);
    // Each new graphics is marked for destruction once it is no longer in use.
    if (Value) Value->set_destroyOnNoUse(true);
    return Value;
}

void GxText::updateFrameData() {
    if (!cachedGraphics || !region) return;
    // Only the first frame of the region is used, and the frame count is fixed at 1.
    framesData = cachedGraphics->get_tilesheet()->getSpriteSheetFrames(*region);
    set_frame(framesData && !framesData->frames.empty() ? framesData->frames[0] : nullptr);
    frames = 1;
}

void GxText::addFormat(const Ref<GxTextFormat>& Format, int Start, int End) {
    if (!Format) return;
    // A negative Start or End keeps the format's own bound.
    if (Start >= 0) Format->start = Start;
    if (End >= 0) Format->end = End;
    _formats.push_back(Format);
    // The stable sort keeps insertion order among equal starts, so the later-added format is
    // applied last and its settings win.
    std::stable_sort(_formats.begin(), _formats.end(),
                     [](const Ref<GxTextFormat>& a, const Ref<GxTextFormat>& b) { return a->start < b->start; });
    dirty = true;
}

void GxText::removeFormat(const Ref<GxTextFormat>& Format) {
    auto it = std::find(_formats.begin(), _formats.end(), Format);
    if (it != _formats.end()) {
        *it = _formats.back();
        _formats.pop_back();
    }
    // Dirty is set even when the format was not in the list.
    dirty = true;
}

void GxText::clearFormats() {
    for (auto& f : _formats)
        if (f) f->destroy();
    _formats.clear();
    if (_defaultFormat) updateFormat(*_defaultFormat);
    dirty = true;
}

GxText* GxText::setFormat(std::optional<std::string> Font, double Size, uint32_t Color,
                          std::optional<std::string> Alignment, int BorderStyle, uint32_t BorderColor, bool Embedded) {
    if (!_textField) return this;
    // Embedded fonts are resolved through FontRegistry, and a missing font means the default
    // asset. A system font name is used as given, and a missing one keeps the current font.
    if (Embedded) _defaultFormat->font = Font ? platform::FontRegistry::getFont(*Font).fontName : GxAssets::FONT_DEFAULT;
    else if (Font) _defaultFormat->font = *Font;
    _textField->setEmbedFonts(Embedded);
    _defaultFormat->size = toInt32(Size);
    _defaultFormat->color = Color & 0xFFFFFF;
    // Any alignment other than right, center or justify becomes left.
    _defaultFormat->align = convertTextAlignmentFromString(Alignment);
    _textField->setDefaultTextFormat(*_defaultFormat);
    // These go through the setters, so the setters' dirty rules apply.
    set_borderStyle(BorderStyle);
    set_borderColor(BorderColor);
    updateFormat(*_defaultFormat);
    dirty = true;
    return this;
}

void GxText::setBorderStyle(int Style, uint32_t Color, double Size, double Quality) {
    set_borderStyle(Style);
    set_borderColor(Color);
    set_borderSize(Size);
    set_borderQuality(Quality);
}

void GxText::addFilter(const std::shared_ptr<platform::BitmapFilter>& Filter, int WidthInc, int HeightInc) {
    // The list is re-created if destroy reset it.
    if (!_filters) _filters.emplace();
    _filters->push_back(Filter);
    // Each call replaces the padding instead of adding to it, so the last filter's padding counts.
    _widthInc = WidthInc;
    _heightInc = HeightInc;
    dirty = true;
}

void GxText::removeFilter(const std::shared_ptr<platform::BitmapFilter>& Filter) {
    if (!_filters) return;
    auto it = std::find(_filters->begin(), _filters->end(), Filter);
    if (it != _filters->end()) {
        _filters->erase(it);
        dirty = true;
    }
}

void GxText::clearFilters() {
    // Clearing an already empty list does not force a redraw.
    if (_filters && !_filters->empty()) dirty = true;
    _filters.emplace();
}

void GxText::applyFormats(platform::TextFormat& FormatAdjusted, bool UseBorderColor) {
    if (!_textField) return;
    int length = _textField->length();
    // The border pass colours the whole text with the text's border colour and each range with its
    // format's own border colour.
    FormatAdjusted.color = UseBorderColor ? std::optional<uint32_t>(borderColor) : _defaultFormat->color;
    _textField->setTextFormat(FormatAdjusted, 0, length);
    for (const auto& f : _formats) {
        // This relies on the list being ordered by start: the first format starting past the last
        // character ends the loop.
        if (length - 1 < f->start) break;
        const platform::TextFormat& look = *f->format;
        // Font, style and size come from the format, while alignment stays as in the adjusted
        // format.
        FormatAdjusted.font = look.font;
        FormatAdjusted.bold = look.bold;
        FormatAdjusted.italic = look.italic;
        FormatAdjusted.size = look.size;
        FormatAdjusted.color = UseBorderColor ? std::optional<uint32_t>(f->borderColor) : look.color;
        // The end is clamped to the text length, and a negative end is passed on unchanged.
        _textField->setTextFormat(FormatAdjusted, f->start, f->end < 0 ? f->end : std::min(f->end, length));
    }
}

double GxText::set_fieldWidth(double Width) {
    if (!_textField) return Width;
    // A width of 0 or less leaves the field's width as it was and lets autoSize size it to the
    // text instead.
    if (Width > 0) {
        _textField->setWidth(Width);
    } else {
        set_wordWrap(false);
        set_autoSize(true);
    }
    dirty = true;
    return Width;
}

// This is the field's actual width, which under autoSize follows the text.
double GxText::get_fieldWidth() const { return _textField ? _textField->width() : 0; }

bool GxText::set_autoSize(bool AutoSize) {
    if (!_textField) return AutoSize;
    _textField->setAutoSize(AutoSize ? platform::TextFieldAutoSize::LEFT : platform::TextFieldAutoSize::NONE);
    dirty = true;
    return AutoSize;
}

bool GxText::get_autoSize() const {
    return _textField && _textField->autoSize() != platform::TextFieldAutoSize::NONE;
}

std::string GxText::get_text() const { return _textField ? _textField->text() : std::string(); }

std::string GxText::set_text(const std::string& Text) {
    if (!_textField) return Text;
    std::string before = _textField->text();
    _textField->setText(Text);
    // Dirty is set only when the field's text really changes; the field's text is returned, which
    // may differ from the argument.
    if (_textField->text() != before) dirty = true;
    return _textField->text();
}

// Gives 0 when no size is set.
double GxText::get_size() const { return _defaultFormat && _defaultFormat->size ? *_defaultFormat->size : 0; }

double GxText::set_size(double Size) {
    if (!_defaultFormat) return Size;
    // The size is stored through toInt32, but the argument is returned as given.
    _defaultFormat->size = toInt32(Size);
    reapplyDefault();
    dirty = true;
    return Size;
}

std::string GxText::get_font() const { return _defaultFormat ? _defaultFormat->font.value_or("") : std::string(); }

std::string GxText::set_font(const std::string& Font) {
    if (!_textField) return Font;
    // set_font embeds and resolves the name through FontRegistry; set_systemFont stops embedding
    // and uses the name as given.
    _textField->setEmbedFonts(true);
    _defaultFormat->font = platform::FontRegistry::getFont(Font).fontName;
    reapplyDefault();
    dirty = true;
    return Font;
}

bool GxText::get_embedded() const { return _textField && _textField->embedFonts(); }

std::string GxText::get_systemFont() const { return get_font(); }

std::string GxText::set_systemFont(const std::string& Font) {
    if (!_textField) return Font;
    _textField->setEmbedFonts(false);
    _defaultFormat->font = Font;
    reapplyDefault();
    dirty = true;
    return Font;
}

bool GxText::get_bold() const { return _defaultFormat && _defaultFormat->bold.value_or(false); }

bool GxText::set_bold(bool Value) {
    if (!_defaultFormat) return Value;
    // An unset value counts as different from false, so the first set_bold(false) still reapplies
    // the format.
    if (_defaultFormat->bold != std::optional<bool>(Value)) {
        _defaultFormat->bold = Value;
        reapplyDefault();
        dirty = true;
    }
    return Value;
}

bool GxText::get_italic() const { return _defaultFormat && _defaultFormat->italic.value_or(false); }

bool GxText::set_italic(bool Value) {
    if (!_defaultFormat) return Value;
    if (_defaultFormat->italic != std::optional<bool>(Value)) {
        _defaultFormat->italic = Value;
        reapplyDefault();
        dirty = true;
    }
    return Value;
}

bool GxText::get_wordWrap() const { return _textField && _textField->wordWrap(); }

bool GxText::set_wordWrap(bool Value) {
    if (_textField && _textField->wordWrap() != Value) {
        _textField->setWordWrap(Value);
        dirty = true;
    }
    return Value;
}

std::string GxText::get_alignment() const {
    return _defaultFormat ? _defaultFormat->align.value_or("") : std::string();
}

std::string GxText::set_alignment(const std::string& Alignment) {
    if (!_defaultFormat) return Alignment;
    // An unknown alignment is stored as left, although the argument is returned.
    _defaultFormat->align = convertTextAlignmentFromString(Alignment);
    reapplyDefault();
    dirty = true;
    return Alignment;
}

int GxText::set_borderStyle(int Style) {
    if (Style != borderStyle) {
        borderStyle = Style;
        dirty = true;
    }
    return Style;
}

uint32_t GxText::set_borderColor(uint32_t Color) {
    Color &= 0xFFFFFF;
    // The value is always stored, but it triggers a redraw only while a border is drawn; the same
    // holds for size and quality.
    if (Color != borderColor && borderStyle != BORDER_NONE) dirty = true;
    borderColor = Color;
    return Color;
}

double GxText::set_borderSize(double Value) {
    if (Value != borderSize && borderStyle != BORDER_NONE) dirty = true;
    borderSize = Value;
    return Value;
}

double GxText::set_borderQuality(double Value) {
    Value = std::clamp(Value, 0.0, 1.0);
    if (Value != borderQuality && borderStyle != BORDER_NONE) dirty = true;
    borderQuality = Value;
    return Value;
}

void GxText::regenGraphics() {
    if (!cachedGraphics || !cachedGraphics->bitmap) return;
    double oldW = cachedGraphics->bitmap->width();
    double oldH = cachedGraphics->bitmap->height();
    double newW = _textField->width() + _widthInc;
    double textHeight = _textField->textHeight();
    // The width is the field plus the filter padding. The height is the text height plus padding
    // plus 4, or the old height when there is no text.
    double newH = textHeight == 0 ? oldH : textHeight + _heightInc + 4;
    // Any size change rebuilds the graphics under the same key; otherwise the bitmap is cleared to
    // transparent.
    if (newW != oldW || newH != oldH) {
        std::optional<std::string> key = cachedGraphics->key;
        // The old cache entry goes first so the key can be used again.
        GxG::bitmap->remove(key);
        makeGraphic(toInt32(newW), toInt32(newH), 0, false, key);
        frameHeight = toInt32(height);
        _textField->setHeight(height * 1.2);
        // This rectangle is the area that calcFrame copies into framePixels.
        _flashRect = platform::Rectangle(0, 0, newW, newH);
    } else {
        cachedGraphics->bitmap->fillRect(cachedGraphics->bitmap->rect(), 0);
    }
}

void GxText::drawField() {
    // Each draw uses the matrix as it stands at that moment.
    cachedGraphics->bitmap->draw(*_textField, &_matrix);
    ++_fieldDraws;
}

void GxText::calcFrame(bool RunOnCpp) {
    if (!_textField) return;
    // Filters are pushed to the field on every redraw.
    if (_filters) _textField->setFilters(*_filters);
    regenGraphics();
    if (cachedGraphics && cachedGraphics->bitmap && !_textField->text().empty()) {
        // An outline is many draws of the field: convert the pixels once for all.
        platform::PixelDrawBatch batch(*cachedGraphics->bitmap);
        platform::TextFormat& adjusted = *_formatAdjusted;
        adjusted.font = _defaultFormat->font;
        adjusted.size = _defaultFormat->size;
        adjusted.bold = _defaultFormat->bold;
        adjusted.italic = _defaultFormat->italic;
        adjusted.color = _defaultFormat->color;
        adjusted.align = _defaultFormat->align;
        _matrix.identity();
        // Drawing starts at half the padding: a widthInc of 6 and a heightInc of 4 give (3, 2).
        _matrix.translate(toInt32(_widthInc * 0.5), toInt32(_heightInc * 0.5));
        // One line is centred by whole pixels here rather than by the field.
        if (_defaultFormat->align && *_defaultFormat->align == "center" && _textField->numLines() == 1) {
            adjusted.align = "left";
            updateFormat(adjusted);
            _matrix.translate(toInt32(std::floor((width - _textField->textWidth()) * 0.5)), 0);
        }
        if (borderStyle != BORDER_NONE) {
            // At least one pass is made. A size of 4 with quality 0.5 gives 2 passes of 2 pixels
            // each.
            int iterations = toInt32(borderSize * borderQuality);
            if (iterations <= 0) iterations = 1;
            double delta = borderSize / iterations;
            applyFormats(adjusted, true);
            for (int k = 1; k <= iterations; ++k) {
                double cur = k * delta;
                switch (borderStyle) {
                case BORDER_SHADOW:
                    // Each pass steps down-right by delta, ending borderSize away. The shift after
                    // the loop moves back by shadowOffset times borderSize, so with the default
                    // (1, 1) the text lands back at the start.
                    _matrix.translate(delta, delta);
                    drawField();
                    break;
                case BORDER_OUTLINE:
                    // Visits the eight neighbours at distance cur clockwise from top-left, and the
                    // final step returns to the centre.
                    _matrix.translate(-cur, -cur); drawField();
                    _matrix.translate(cur, 0); drawField();
                    _matrix.translate(cur, 0); drawField();
                    _matrix.translate(0, cur); drawField();
                    _matrix.translate(0, cur); drawField();
                    _matrix.translate(-cur, 0); drawField();
                    _matrix.translate(-cur, 0); drawField();
                    _matrix.translate(0, -cur); drawField();
                    _matrix.translate(cur, 0);
                    break;
                case BORDER_OUTLINE_FAST:
                    // Only the four corners are drawn, then the matrix returns to the centre.
                    _matrix.translate(-cur, -cur); drawField();
                    _matrix.translate(2 * cur, 0); drawField();
                    _matrix.translate(0, 2 * cur); drawField();
                    _matrix.translate(-2 * cur, 0); drawField();
                    _matrix.translate(cur, -cur);
                    break;
                default:
                    break;
                }
            }
            if (borderStyle == BORDER_SHADOW)
                _matrix.translate(-shadowOffset->x * borderSize, -shadowOffset->y * borderSize);
        }
        // The last pass draws the real colours over the border.
        applyFormats(adjusted, false);
        drawField();
    }
    // Dirty clears even when there was no text to draw.
    dirty = false;
    if (RunOnCpp && cachedGraphics && cachedGraphics->bitmap) {
        auto& bmp = cachedGraphics->bitmap;
        // framePixels is replaced only when its size no longer matches the bitmap.
        if (!framePixels || framePixels->width() != bmp->width() || framePixels->height() != bmp->height()) {
            if (framePixels) framePixels->dispose();
            framePixels = std::make_shared<platform::BitmapData>(bmp->width(), bmp->height(), true, 0);
        }
        framePixels->copyPixels(*bmp, _flashRect, _flashPointZero);
        // The alpha transform is applied only to this copy.
        if (useColorTransform && colorTransform) framePixels->colorTransform(_flashRect, *colorTransform);
    }
}

Ref<platform::TextFormat> GxText::dtfCopy() const {
    auto copy = std::make_shared<platform::TextFormat>();
    if (!_textField) return copy;
    // Reads the field's own default format; without a field the result is an empty format.
    const platform::TextFormat& d = _textField->defaultTextFormat();
    copy->font = d.font;
    copy->size = d.size;
    copy->color = d.color;
    copy->bold = d.bold;
    copy->italic = d.italic;
    copy->underline = d.underline;
    copy->url = d.url;
    copy->target = d.target;
    copy->align = d.align;
    return copy;
}

std::string GxText::convertTextAlignmentFromString(const std::optional<std::string>& Str) const {
    // Anything else, including no value, becomes left.
    if (Str && (*Str == "right" || *Str == "center" || *Str == "justify")) return *Str;
    return "left";
}

void GxText::updateFormat(const platform::TextFormat& Format) {
    // Applies the format to the whole text, replacing any ranged formats in the field.
    if (_textField) _textField->setTextFormat(Format, 0, _textField->length());
}

} // namespace gx
