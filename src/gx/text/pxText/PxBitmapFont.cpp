/*
 * Builds bitmap fonts from either a glyph strip or a picture with an AngelCode-style XML
 * description, and produces draw records and widths for text set in them. Both loaders reset the
 * font and then prepare the picture, by scanning the strip for boxes or by reading and checking
 * the XML. They hand the picture to the graphics cache through takePicture, and updateGlyphData
 * then turns each box into a tile and a PxFontSymbol through setGlyph. render and getTextWidth
 * look glyphs up one byte of the text at a time. A process-wide map keyed by string shares fonts
 * between callers, and clearStorage disposes every stored font.
 */
#include "gx/text/pxText/PxBitmapFont.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"
#include "gx/system/layer/Region.h"
#include "gx/system/layer/TileSheetData.h"
#include "gx/util/GxNumber.h"
#include "gx/util/GxUtf8.h"
#include "gx/util/loaders/CachedGraphics.h"
#include "platform/data/XmlDocument.h"
#include "platform/data/XmlElement.h"

namespace gx {

namespace {

// How a glyph is named in error texts: 'A' (65), or the bare code.
std::string glyphText(int32_t code) {
    // Only printable ASCII from 33 to 126 is quoted, and the apostrophe is left bare so the quotes
    // stay readable. So 65 gives 'A' (65), while 39 or 200 give just the number.
    if (code > 32 && code < 127 && code != '\'') return "'" + std::string(1, static_cast<char>(code)) + "' (" +
                                                         intToString(code) + ")";
    return intToString(code);
}

// A whole decimal integer, optionally signed, with surrounding blanks.
bool parseInt(const std::string& text, int32_t& out) {
    // Blanks are trimmed first. An all-blank string, a lone sign, any non-digit or a value beyond
    // int32 fails. For example " -12 " gives -12, while "1e3" and "3000000000" are refused.
    size_t b = text.find_first_not_of(" \t\r\n");
    size_t e = text.find_last_not_of(" \t\r\n");
    if (b == std::string::npos) return false;
    std::string t = text.substr(b, e - b + 1);
    // t is not empty here, because b found a non-blank character.
    size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (i >= t.size()) return false;
    for (size_t k = i; k < t.size(); ++k)
        if (t[k] < '0' || t[k] > '9') return false;
    // errno is cleared because strtoll sets it only on overflow, and a stale ERANGE would refuse a
    // good number.
    errno = 0;
    long long v = std::strtoll(t.c_str(), nullptr, 10);
    if (errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int32_t>(v);
    return true;
}

} // namespace

void PxBitmapFont::fail(const std::string& what) const {
    // Never returns. Every failed check in the loaders ends here, with the font's name leading the
    // message.
    throw Error("Bitmap font \"" + name + "\": " + what);
}

std::map<std::string, Ref<PxBitmapFont>>& PxBitmapFont::storedFonts() {
    // The function-local static is built on first use, so storage works even during static
    // initialisation, and all fonts share the one map.
    static std::map<std::string, Ref<PxBitmapFont>> fonts;
    return fonts;
}

// A font already stored under the key is replaced, not disposed.
void PxBitmapFont::store(const std::string& key, const Ref<PxBitmapFont>& font) { storedFonts()[key] = font; }

Ref<PxBitmapFont> PxBitmapFont::fetch(const std::string& key) {
    auto& fonts = storedFonts();
    auto it = fonts.find(key);
    return it == fonts.end() ? nullptr : it->second;
}

void PxBitmapFont::clearStorage() {
    // The map is swapped out before any font is disposed, so storage is already empty while the
    // loop runs and nothing being disposed can be fetched. Null entries are skipped.
    std::map<std::string, Ref<PxBitmapFont>> old;
    old.swap(storedFonts());
    for (auto& [key, font] : old)
        if (font) font->dispose();
}

size_t PxBitmapFont::storedCount() { return storedFonts().size(); }

// With a null bitmap the font keeps its name and letters but has no picture or glyphs. _tileRects
// is created only here, which makes updateGlyphData take the strip branch. shared_from_this
// requires the font to be owned by a shared_ptr already.
Ref<PxBitmapFont> PxBitmapFont::loadPixelizer(const Bitmap& bitmap, const std::string& letters,
                                              const std::string& fontName) {
    reset();
    name = fontName.empty() ? "glyph strip" : fontName;
    // reset has just cleared the letter string, so the letters must be stored after it.
    _glyphString = letters;
    if (bitmap) {
        _tileRects = std::make_unique<std::vector<platform::Rectangle>>();
        Bitmap prepared = preparePixelizerBitmapData(bitmap, *_tileRects);
        takePicture(prepared);
        _region = std::make_shared<Region>();
        // The region is sized from the cached picture, not from the argument.
        _region->width = cachedGraphics->bitmap->width();
        _region->height = cachedGraphics->bitmap->height();
        updateGlyphData(cachedGraphics->tilesheet());
    }
    return shared_from_this();
}

// The name comes from the argument, else from the face attribute of font/info, else "XML font".
// Both the bitmap and the description must be non-null, or the font stays empty. Creating _symbols
// makes updateGlyphData take the XML branch.
Ref<PxBitmapFont> PxBitmapFont::loadAngelCode(const Bitmap& bitmap, const std::shared_ptr<platform::XmlDocument>& xml,
                                              const std::string& fontName) {
    reset();
    name = fontName;
    if (bitmap && xml) {
        if (name.empty()) {
            platform::XmlElement root = xml->root();
            if (root.hasNode("font") && root.node("font").hasNode("info") && root.node("font").node("info").has("face"))
                name = root.node("font").node("info").att("face");
        }
        if (name.empty()) name = "XML font";
        _symbols = std::make_unique<std::vector<HelperSymbol>>();
        Bitmap prepared = prepareAngelCodeBitmapData(bitmap, *xml, *_symbols);
        takePicture(prepared);
        updateGlyphData(cachedGraphics->tilesheet());
    }
    return shared_from_this();
}

void PxBitmapFont::takePicture(const Bitmap& bitmap) {
    // The cache is asked for a fresh key, seeded with "font", on every load.
    Ref<CachedGraphics> entry =
        GxG::bitmap->addWithSpaces(bitmap, 0, 0, 1, 1, false, GxG::bitmap->getUniqueKey(std::string("font")));
    setCachedGraphics(entry);
}

PxBitmapFont::Bitmap PxBitmapFont::preparePixelizerBitmapData(const Bitmap& bitmap,
                                                              std::vector<platform::Rectangle>& rects) {
    const int32_t w = bitmap->width(), h = bitmap->height();
    // An empty picture is returned as it is, and the letter-count check below is skipped.
    if (w <= 0 || h <= 0) return bitmap;
    // The top-left pixel defines the background; any other colour counts as glyph ink.
    const uint32_t bg = bitmap->getPixel(0, 0);
    // Names a box by its letter when the string has one, else by its 1-based position.
    auto glyphAt = [&](size_t index) {
        return index < _glyphString.size() ? glyphText(static_cast<uint8_t>(_glyphString[index]))
                                           : "number " + intToString(static_cast<int64_t>(index) + 1);
    };
    int32_t y = 0;
    while (y < h) {
        int32_t rowHeight = 0;
        int32_t x = 0;
        while (x < w) {
            if (bitmap->getPixel(x, y) == bg) {
                ++x;
                continue;
            }
            // A non-background pixel on the scan row starts a box. Its width runs right along row
            // y and its height runs down column x, each up to the first background pixel, so every
            // box needs a background gap to its right and below.
            int32_t gx = x;
            while (gx < w && bitmap->getPixel(gx, y) != bg) ++gx;
            int32_t gy = y;
            while (gy < h && bitmap->getPixel(x, gy) != bg) ++gy;
            // A box that runs into the picture's edge has no background
            // border: the strip is damaged, and its boxes would be guesses.
            if (gx >= w || gy >= h)
                fail("glyph " + glyphAt(rects.size()) + " at (" + intToString(x) + ", " + intToString(y) +
                     ") is not closed by the background colour");
            const int32_t bw = gx - x, bh = gy - y;
            rects.emplace_back(x, y, bw, bh);
            if (bh > rowHeight) rowHeight = bh;
            if (bh > _maxHeight) _maxHeight = bh;
            // The column at gx is known to be background, so scanning resumes past it.
            x = gx + 1;
        }
        // The next scan row lies just below the tallest box in this row. For example, boxes 5 and
        // 7 high starting at y = 0 move the scan to y = 8.
        y += rowHeight + 1;
    }
    // Checked before the picture is changed, so a refused strip stays as it was.
    if (rects.size() < _glyphString.size()) {
        // The first letter without a box is named. With ten letters and eight boxes, letter index
        // 8 (the ninth letter) is reported.
        const int32_t code = static_cast<uint8_t>(_glyphString[rects.size()]);
        fail("glyph " + glyphText(code) + " is missing: the strip holds " + intToString(rects.size()) +
             " boxes for " + intToString(_glyphString.size()) + " letters");
    }
    // Fills the background region connected to (0, 0) with 0 in the caller's own bitmap, which is
    // then returned. Extra boxes beyond the letters are accepted.
    bitmap->floodFill(0, 0, 0);
    return bitmap;
}

// Reads the description into symbols and returns the picture unchanged. A count attribute that
// parses and exceeds the number of char elements fails; a smaller or unreadable count is ignored.
// Errors name a glyph by its position until its id has been read, and by its character after that.
PxBitmapFont::Bitmap PxBitmapFont::prepareAngelCodeBitmapData(const Bitmap& bitmap, const platform::XmlDocument& xml,
                                                              std::vector<HelperSymbol>& symbols) {
    platform::XmlElement root = const_cast<platform::XmlDocument&>(xml).root();
    if (!root.hasNode("font")) fail("the description has no \"font\" element");
    platform::XmlElement font = root.node("font");
    if (!font.hasNode("chars")) fail("the description has no \"chars\" element");
    platform::XmlElement chars = font.node("chars");
    const std::vector<platform::XmlElement> list = chars.nodes("char");
    int32_t count = 0;
    if (chars.has("count") && parseInt(chars.att("count"), count) && count > static_cast<int32_t>(list.size()))
        fail("glyph number " + intToString(static_cast<int64_t>(list.size()) + 1) + " is missing: \"chars\" lists " +
             intToString(count) + " glyphs but holds " + intToString(list.size()));
    const int32_t pw = bitmap->width(), ph = bitmap->height();
    for (size_t i = 0; i < list.size(); ++i) {
        const platform::XmlElement& c = list[i];
        HelperSymbol s;
        std::string who = "glyph number " + intToString(static_cast<int64_t>(i) + 1);
        if (!c.has("id")) fail(who + " has no \"id\"");
        if (!parseInt(c.att("id"), s.charCode) || s.charCode < 0)
            fail(who + " has the id \"" + c.att("id") + "\", which is not a character code");
        who = "glyph " + glyphText(s.charCode);
        struct Field {
            const char* attribute;
            int32_t* value;
            bool required;
        };
        // One table drives both the presence check and the parsing of each attribute. The four box
        // values are required, while the offsets and the advance stay 0 when absent.
        const Field fields[] = {{"x", &s.x, true},           {"y", &s.y, true},
                                {"width", &s.width, true},   {"height", &s.height, true},
                                {"xoffset", &s.xoffset, false}, {"yoffset", &s.yoffset, false},
                                {"xadvance", &s.xadvance, false}};
        for (const Field& f : fields) {
            if (!c.has(f.attribute)) {
                if (f.required) fail(who + " has no \"" + f.attribute + "\"");
                continue;
            }
            if (!parseInt(c.att(f.attribute), *f.value))
                fail(who + " has \"" + f.attribute + "\" = \"" + c.att(f.attribute) + "\", which is not a number");
        }
        // The sums are widened to 64 bits, so x = 2147483647 with width 1 is caught as outside the
        // picture instead of wrapping.
        if (s.x < 0 || s.y < 0 || s.width < 0 || s.height < 0 || static_cast<int64_t>(s.x) + s.width > pw ||
            static_cast<int64_t>(s.y) + s.height > ph)
            fail(who + " has the box (" + intToString(s.x) + ", " + intToString(s.y) + ", " + intToString(s.width) +
                 " x " + intToString(s.height) + "), outside the " + intToString(pw) + " x " + intToString(ph) +
                 " picture");
        symbols.push_back(s);
    }
    return bitmap;
}

// Rebuilds every glyph from whichever list the loader created; with no tile sheet the font is left
// with no glyphs. In the XML branch the letter string is rebuilt from the UTF-8 encoding of each
// id, and id 0 adds nothing. In the strip branch, boxes beyond the letters all get code 0, so the
// last of them wins that code.
void PxBitmapFont::updateGlyphData(const Ref<TileSheetData>& tileSheet) {
    _glyphs.clear();
    if (!tileSheet) return;
    if (_symbols) {
        _glyphString.clear();
        for (const HelperSymbol& s : *_symbols) {
            platform::Rectangle rect(s.x, s.y, s.width, s.height);
            int32_t xoffset = s.xoffset;
            const std::string character = s.charCode == 0 ? std::string() : utf8Encode(static_cast<uint32_t>(s.charCode));
            _glyphString += character;
            int32_t advance = s.xadvance;
            // A box wider than its advance takes its width as the advance and drops its offset, so
            // the next glyph cannot overlap it. For example, width 9 with xadvance 7 gives advance
            // 9 and offset 0.
            if (rect.width > advance) {
                advance = s.width;
                xoffset = 0;
            }
            // Spaces and code 0 ignore their yoffset and use 1 instead.
            const int32_t yoffset = (character == " " || character.empty()) ? 1 : s.yoffset;
            setGlyph(*tileSheet, s.charCode, rect, xoffset, yoffset, advance);
        }
    } else if (_tileRects) {
        for (size_t i = 0; i < _tileRects->size(); ++i) {
            const platform::Rectangle& rect = (*_tileRects)[i];
            const int32_t code = i < _glyphString.size() ? static_cast<uint8_t>(_glyphString[i]) : 0;
            // Strip glyphs sit at the pen and advance by their box width.
            setGlyph(*tileSheet, code, rect, 0, 0, toInt32(rect.width));
        }
    }
}

void PxBitmapFont::reset() {
    // dispose drops the picture, the lists and the glyphs. The counters and the letter string are
    // cleared here, since dispose leaves them alone.
    dispose();
    _maxHeight = 0;
    _glyphs.clear();
    _num_letters = 0;
    _bgTileID = -1;
    _symbols.reset();
    _tileRects.reset();
    _glyphString.clear();
}

void PxBitmapFont::dispose() {
    _symbols.reset();
    _tileRects.reset();
    // Going through setCachedGraphics lowers the use count of the entry being released.
    setCachedGraphics(nullptr);
    _region = nullptr;
    // An empty map rather than none: a disposed font draws and measures nothing.
    _glyphs.clear();
}

void PxBitmapFont::setGlyph(TileSheetData& tileSheet, int32_t charCode, const platform::Rectangle& rect,
                            int32_t xoffset, int32_t yoffset, int32_t xadvance) {
    PxFontSymbol symbol;
    // Each call adds a new tile, even for a code that is already present.
    symbol.tileID = tileSheet.addTileRect(rect, &ZERO_POINT);
    symbol.xoffset = xoffset;
    symbol.yoffset = yoffset;
    symbol.xadvance = xadvance;
    _glyphs[charCode] = symbol;
    // _num_letters counts calls, so a code set twice counts twice while _glyphs keeps only the
    // last.
    ++_num_letters;
    // The height includes the offset: a 12-pixel box with yoffset 3 makes the font at least 15
    // high.
    const int32_t height = toInt32(std::floor(rect.height)) + yoffset;
    if (height > _maxHeight) _maxHeight = height;
}

const PxFontSymbol* PxBitmapFont::glyph(int32_t charCode) const {
    auto it = _glyphs.find(charCode);
    // The returned pointer stays valid until _glyphs is cleared.
    return it == _glyphs.end() ? nullptr : &it->second;
}

void PxBitmapFont::render(std::vector<double>& drawData, const std::string& line, uint32_t color,
                          uint32_t secondColor, double /*alpha*/, double offsetX, double offsetY,
                          int32_t letterSpacing, double fontScale, bool useColor) {
    _point = platform::Point(offsetX, offsetY);
    // Each channel becomes a fraction from 0 to 1, and with useColor the two colours multiply. For
    // example, color 0xFF0000 over secondColor 0x808080 gives red 1 × 128/255 ≈ 0.502, green 0 and
    // blue 0.
    const double r2 = ((secondColor >> 16) & 0xFF) / 255.0;
    const double g2 = ((secondColor >> 8) & 0xFF) / 255.0;
    const double b2 = (secondColor & 0xFF) / 255.0;
    double red = r2, green = g2, blue = b2;
    if (useColor) {
        red = ((color >> 16) & 0xFF) / 255.0 * r2;
        green = ((color >> 8) & 0xFF) / 255.0 * g2;
        blue = (color & 0xFF) / 255.0 * b2;
    }
    // Each byte is looked up on its own, so a multi-byte UTF-8 character is drawn from its bytes'
    // glyphs. Bytes without a glyph are skipped and do not move the pen.
    for (unsigned char ch : line) {
        const PxFontSymbol* g = glyph(ch);
        if (!g) continue;
        drawData.push_back(g->tileID);
        drawData.push_back(_point.x + g->xoffset * fontScale);
        drawData.push_back(_point.y + g->yoffset * fontScale);
        drawData.push_back(red);
        drawData.push_back(green);
        drawData.push_back(blue);
        // The pen moves by the scaled advance plus the spacing; advance 6, scale 2 and spacing 1
        // add 13. _point keeps the pen where the line ended.
        _point.x += g->xadvance * fontScale + letterSpacing;
    }
}

// Sums the advances of the bytes that have glyphs, scales the total and rounds it half up. Spacing
// is then added once per gap between bytes, and bytes without a glyph count toward the gaps. For
// example, advances 5 and 6 at scale 1.5 give 16.5, which rounds to 17, and spacing 2 on two bytes
// makes 19.
int32_t PxBitmapFont::getTextWidth(const std::string& text, int32_t letterSpacing, double fontScale) {
    int32_t sum = 0;
    for (unsigned char ch : text)
        if (const PxFontSymbol* g = glyph(ch)) sum = addWrap(sum, g->xadvance);
    int32_t width = toInt32(std::floor(sum * fontScale + 0.5));
    if (text.size() >= 2) width = addWrap(width, mulWrap(letterSpacing, static_cast<int32_t>(text.size() - 1)));
    return width;
}

PxBitmapFont::Bitmap PxBitmapFont::get_pixels() {
    // Returns null when no picture is held or the cache has dumped its pixels.
    if (!cachedGraphics || cachedGraphics->isDumped) return nullptr;
    return cachedGraphics->bitmap;
}

void PxBitmapFont::setCachedGraphics(const Ref<CachedGraphics>& value) {
    // Setting the held entry again changes no count. Otherwise the new entry gains a use before
    // the old one loses one.
    if (value == cachedGraphics) return;
    Ref<CachedGraphics> old = cachedGraphics;
    cachedGraphics = value;
    if (value) value->set_useCount(value->useCount() + 1);
    if (old) old->set_useCount(old->useCount() - 1);
}

} // namespace gx
