#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "gx/GxRef.h"
#include "gx/text/pxText/PxFontSymbol.h"
#include "platform/graphics/BitmapData.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rectangle.h"

namespace platform {
class XmlDocument;
}

namespace gx {

class CachedGraphics;
class Region;
class TileSheetData;

namespace _PxBitmapFont {
// One glyph description read from an XML font description.
struct HelperSymbol {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t xoffset = 0;
    int32_t yoffset = 0;
    int32_t xadvance = 0;
    int32_t charCode = 0;
};
} // namespace _PxBitmapFont

// A font drawn from a picture: either a glyph strip (boxes of glyphs set
// apart by a background colour, with the string of the letters they hold)
// or a picture with an XML description of its glyphs. Every glyph becomes a
// tile of the picture's tile sheet; render writes one draw record per glyph.
//
// Character codes are the bytes of the UTF-8 text, so fonts cover codes up
// to 255. A damaged description (a glyph without its box, a number that is
// not one, a box outside the picture) raises gx::Error naming the font and
// the glyph.
class PxBitmapFont : public std::enable_shared_from_this<PxBitmapFont> {
public:
    using Bitmap = std::shared_ptr<platform::BitmapData>;
    using HelperSymbol = _PxBitmapFont::HelperSymbol;

    // The centre of every glyph tile: its top-left corner.
    static inline const platform::Point ZERO_POINT{0, 0};

    PxBitmapFont() = default;
    virtual ~PxBitmapFont() = default;

    // The font's name in error texts; loaders set it.
    std::string name;
    Ref<CachedGraphics> cachedGraphics;

    // A glyph strip and the letters of its boxes in order. The strip's
    // background (the colour of pixel (0, 0)) is made transparent.
    virtual Ref<PxBitmapFont> loadPixelizer(const Bitmap& bitmap, const std::string& letters,
                                            const std::string& fontName = "");
    // A picture and its XML description; the name defaults to the face the
    // description gives.
    virtual Ref<PxBitmapFont> loadAngelCode(const Bitmap& bitmap, const std::shared_ptr<platform::XmlDocument>& xml,
                                            const std::string& fontName = "");
    virtual void updateGlyphData(const Ref<TileSheetData>& tileSheet);
    virtual void reset();
    virtual Bitmap preparePixelizerBitmapData(const Bitmap& bitmap, std::vector<platform::Rectangle>& rects);
    virtual Bitmap prepareAngelCodeBitmapData(const Bitmap& bitmap, const platform::XmlDocument& xml,
                                              std::vector<HelperSymbol>& symbols);
    virtual void dispose();
    virtual void setGlyph(TileSheetData& tileSheet, int32_t charCode, const platform::Rectangle& rect,
                          int32_t xoffset = 0, int32_t yoffset = 0, int32_t xadvance = 0);
    // Appends six values per glyph of the line: tile id, x, y, red, green,
    // blue. The colours multiply (second colour alone without useColor).
    virtual void render(std::vector<double>& drawData, const std::string& line, uint32_t color,
                        uint32_t secondColor, double alpha, double offsetX, double offsetY, int32_t letterSpacing,
                        double fontScale, bool useColor = true);
    virtual int32_t getTextWidth(const std::string& text, int32_t letterSpacing = 0, double fontScale = 1);
    virtual int32_t getFontHeight() { return _maxHeight; }
    virtual Bitmap get_pixels();
    virtual int32_t get_bgTileID() { return _bgTileID; }
    virtual int32_t get_numLetters() { return _num_letters; }
    virtual void setCachedGraphics(const Ref<CachedGraphics>& value);

    Bitmap pixels() { return get_pixels(); }
    int32_t numLetters() { return get_numLetters(); }
    const std::string& glyphString() const { return _glyphString; }
    // The glyph of a character code, or null.
    const PxFontSymbol* glyph(int32_t charCode) const;
    const std::vector<platform::Rectangle>* tileRects() const { return _tileRects.get(); }
    const std::vector<HelperSymbol>* symbols() const { return _symbols.get(); }

    static void store(const std::string& key, const Ref<PxBitmapFont>& font);
    static Ref<PxBitmapFont> fetch(const std::string& key);
    static void clearStorage();
    static size_t storedCount();

protected:
    std::unordered_map<int32_t, PxFontSymbol> _glyphs;
    int32_t _num_letters = 0;
    int32_t _bgTileID = -1;
    std::string _glyphString;
    int32_t _maxHeight = 0;
    platform::Point _point;
    std::unique_ptr<std::vector<platform::Rectangle>> _tileRects;
    std::unique_ptr<std::vector<HelperSymbol>> _symbols;
    Ref<Region> _region;

    // Adds the prepared picture to the graphics cache and makes it the font's.
    void takePicture(const Bitmap& bitmap);
    [[noreturn]] void fail(const std::string& what) const;

private:
    static std::map<std::string, Ref<PxBitmapFont>>& storedFonts();
};

} // namespace gx
