// Feeds arbitrary bytes to the bitmap-font readers. The first byte picks the
// reader: an XML description over a fixed 64 x 32 page, or a small glyph
// strip whose pixels come from the bytes. Each must either load a font whose
// glyph boxes lie inside its picture, or refuse it with gx::Error (or the
// XML parser's platform::Error); measuring and drawing text then never fail.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"
#include "gx/text/pxText/PxBitmapFont.h"
#include "platform/data/XmlDocument.h"
#include "platform/graphics/BitmapData.h"
#include "platform/system/PlatformError.h"

namespace {

void check(gx::PxBitmapFont& font, const std::shared_ptr<platform::BitmapData>& picture, const std::string& text) {
    auto inside = [&](const platform::Rectangle& r) {
        return r.x >= 0 && r.y >= 0 && r.width >= 0 && r.height >= 0 && r.x + r.width <= picture->width() &&
               r.y + r.height <= picture->height();
    };
    if (font.tileRects())
        for (const auto& r : *font.tileRects())
            if (!inside(r)) std::abort();
    if (font.symbols())
        for (const auto& s : *font.symbols())
            if (!inside(platform::Rectangle(s.x, s.y, s.width, s.height))) std::abort();
    std::vector<double> records;
    font.render(records, text, 0xFFFFFF, 0xFFFFFF, 1, 0, 0, 1, 1.5);
    if (records.size() % 6 != 0) std::abort();
    font.getTextWidth(text, 2, 0.5);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool setUp = (gx::GxG::staticSetup(), true);
    (void)setUp;
    if (size < 4) return 0;
    auto font = std::make_shared<gx::PxBitmapFont>();
    std::shared_ptr<platform::BitmapData> picture;
    std::string text;
    try {
        if (data[0] & 1) {
            picture = std::make_shared<platform::BitmapData>(64, 32, true, 0);
            text.assign(reinterpret_cast<const char*>(data + 1), size - 1);
            font->loadAngelCode(picture, platform::XmlDocument::parse(text));
        } else {
            const int w = 1 + data[1] % 24, h = 1 + data[2] % 24;
            picture = std::make_shared<platform::BitmapData>(w, h, true, 0xFFFF00FF);
            const uint32_t colours[3] = {0xFFFF00FF, 0x00000000, 0xFFFFFFFF};
            size_t i = 3;
            for (int y = 0; y < h && i < size; ++y)
                for (int x = 0; x < w && i < size; ++x) picture->setPixel32(x, y, colours[data[i++] % 3]);
            text.assign(reinterpret_cast<const char*>(data + i), size - i);
            font->loadPixelizer(picture, text);
        }
        check(*font, picture, text);
    } catch (const gx::Error&) {
    } catch (const platform::Error&) {
    }
    font->dispose();
    return 0;
}
