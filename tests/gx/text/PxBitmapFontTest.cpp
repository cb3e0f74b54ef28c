/*
 * Tests a bitmap font loaded two ways: from a strip picture of glyph boxes separated by a
 * background colour plus a string of letters, and from an XML glyph description plus a page
 * picture. The helpers build both inputs. The tests check glyph boxes and metrics, text width,
 * per-glyph draw records, error texts for damaged input, the static font store with its cached
 * picture, and text layout through GxBitmapText. A final scene draws several texts and compares
 * the result with a golden image. The fixture resets the global engine state before and after each
 * test, so no font or cached picture leaks between tests.
 */
#include "gx/text/pxText/PxBitmapFont.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gx/GxCamera.h"
#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/GxState.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"
#include "gx/system/layer/DrawStackItem.h"
#include "gx/text/GxBitmapText.h"
#include "gx/util/loaders/CachedGraphics.h"
#include "platform/data/XmlDocument.h"
#include "support/BitmapFontMaker.h"
#include "support/GameHarness.h"
#include "support/SoftwareCanvas.h"
#include "support/ErrorText.h"

using namespace gx;
using Bitmap = std::shared_ptr<platform::BitmapData>;

namespace {

// Background of every strip. After loading, the tests expect pixels of this colour to read as
// transparent; box greys never equal it, because its channels differ and a grey's are equal.
constexpr uint32_t kBg = 0xFF00FF00;

// A strip with boxes of the given sizes per row, one background pixel apart
// and around; every box is filled with its own grey.
Bitmap strip(const std::vector<std::vector<std::pair<int, int>>>& rows) {
    // Sizing pass: each box adds its width plus the one-pixel gap after it, and each row adds its
    // tallest box plus one gap below. For the two rows in the first test: widths 1+4+5+3 = 13 and
    // 1+6+2+4 = 13, height 1+8+10 = 19.
    int w = 1, h = 1;
    for (const auto& row : rows) {
        int rw = 1, rh = 0;
        for (const auto& box : row) {
            rw += box.first + 1;
            rh = std::max(rh, box.second);
        }
        w = std::max(w, rw);
        h += rh + 1;
    }
    auto b = std::make_shared<platform::BitmapData>(w, h, true, kBg);
    int y = 1, n = 0;
    for (const auto& row : rows) {
        int x = 1, rh = 0;
        for (const auto& box : row) {
            // n counts boxes across all rows, so each box gets the next grey: 0xFF101010,
            // 0xFF202020, and so on.
            b->fillRect(platform::Rectangle(x, y, box.first, box.second), 0xFF101010u + 0x101010u * n++);
            x += box.first + 1;
            rh = std::max(rh, box.second);
        }
        y += rh + 1;
    }
    return b;
}

// Wraps the glyph elements in a font named "Tiny"; extra goes before the chars element, so a case
// can add other elements there.
std::shared_ptr<platform::XmlDocument> xml(const std::string& chars, const std::string& extra = "") {
    return platform::XmlDocument::parse("<font><info face=\"Tiny\"/>" + extra + "<chars>" + chars + "</chars></font>");
}

class BitmapFontTest : public ::testing::Test {
protected:
    void SetUp() override { GxG::staticSetup(); }
    // Storage is cleared before the reset, so stored fonts give up their cached pictures while the
    // cache still exists.
    void TearDown() override {
        PxBitmapFont::clearStorage();
        GxG::staticSetup();
    }
};

} // namespace

TEST_F(BitmapFontTest, StripBoxesAreFoundInRowOrder) {
    auto font = std::make_shared<PxBitmapFont>();
    auto b = strip({{{3, 5}, {4, 7}, {2, 5}}, {{5, 6}, {1, 9}, {3, 4}}});
    font->loadPixelizer(b, "abcdef");
    // Traced from strip(): row one sits at y 1 with x 1, 1+3+1 = 5 and 5+4+1 = 10; row two starts
    // at y 1+7+1 = 9 with x 1, 7 and 9.
    const std::vector<platform::Rectangle> want = {{1, 1, 3, 5},  {5, 1, 4, 7},  {10, 1, 2, 5},
                                                   {1, 9, 5, 6}, {7, 9, 1, 9}, {9, 9, 3, 4}};
    ASSERT_NE(font->tileRects(), nullptr);
    EXPECT_EQ(*font->tileRects(), want);
    // The height is the tallest box, the 1 x 9 one, which is also 'e'; so 'e' advances by its
    // width of 1.
    EXPECT_EQ(font->getFontHeight(), 9);
    EXPECT_EQ(font->numLetters(), 6);
    EXPECT_EQ(font->glyph('e')->xadvance, 1);
    EXPECT_EQ(font->pixels()->getPixel32(0, 0), 0u);  // the background became transparent
    // Box pixels keep full alpha; only the background was cleared.
    EXPECT_EQ(font->pixels()->getPixel32(1, 1) >> 24, 0xFFu);
    // The loaded font is the picture's only user in the cache.
    EXPECT_EQ(font->cachedGraphics->useCount(), 1);

    // Letters for fewer boxes: the rest are code 0, each replacing the one before.
    auto short_ = std::make_shared<PxBitmapFont>();
    // Three boxes but one letter: boxes two and three both get code 0, so the 2-wide third box is
    // the one left for code 0.
    short_->loadPixelizer(strip({{{3, 5}, {4, 7}, {2, 5}}}), "x");
    EXPECT_EQ(short_->numLetters(), 3);
    EXPECT_EQ(short_->glyph(0)->xadvance, 2);
    EXPECT_EQ(short_->glyph('x')->xadvance, 3);
}

TEST_F(BitmapFontTest, XmlGlyphsTakeTheirOffsetsAndAdvances) {
    auto page = std::make_shared<platform::BitmapData>(32, 16, true, 0);
    auto font = std::make_shared<PxBitmapFont>();
    font->loadAngelCode(page, xml("<char id=\"65\" x=\"0\" y=\"0\" width=\"6\" height=\"9\" xoffset=\"1\" "
                                  "yoffset=\"2\" xadvance=\"7\"/>"
                                  "<char id=\"87\" x=\"8\" y=\"0\" width=\"10\" height=\"8\" xoffset=\"3\" "
                                  "yoffset=\"4\" xadvance=\"8\"/>"
                                  "<char id=\"32\" x=\"20\" y=\"0\" width=\"0\" height=\"0\" xoffset=\"0\" "
                                  "yoffset=\"5\" xadvance=\"4\"/>"));
    EXPECT_EQ(font->name, "Tiny");
    EXPECT_EQ(font->glyphString(), "AW ");
    const PxFontSymbol* a = font->glyph('A');
    EXPECT_EQ(a->xoffset, 1);
    EXPECT_EQ(a->yoffset, 2);
    EXPECT_EQ(a->xadvance, 7);
    // The test expects a box wider than its given advance to take its width as the advance, with
    // xoffset dropped to 0.
    const PxFontSymbol* w = font->glyph('W');  // wider than its advance
    EXPECT_EQ(w->xadvance, 10);
    EXPECT_EQ(w->xoffset, 0);
    EXPECT_EQ(font->glyph(' ')->yoffset, 1);
    EXPECT_EQ(font->getFontHeight(), 12);  // W: 8 high at 4 down
    EXPECT_NE(a->tileID, w->tileID);
}

TEST_F(BitmapFontTest, TextWidthAndDrawRecords) {
    auto page = std::make_shared<platform::BitmapData>(32, 16, true, 0);
    auto font = std::make_shared<PxBitmapFont>();
    font->loadAngelCode(page, xml("<char id=\"97\" x=\"0\" y=\"0\" width=\"4\" height=\"8\" xoffset=\"1\" "
                                  "yoffset=\"2\" xadvance=\"5\"/>"
                                  "<char id=\"98\" x=\"5\" y=\"0\" width=\"5\" height=\"8\" xadvance=\"6\"/>"));
    struct Case {
        const char* text;
        int spacing;
        double scale;
        int width;
    };
    // The other cases: "ab" at scale 1 is 5+6 = 11; one letter takes no gap; empty text is 0;
    // "a?b" is 11 plus two gaps of 1; "bb" at scale 2 is 24, less one gap of 2.
    const Case cases[] = {
        {"ab", 2, 1.5, 19},  // 16.5 rounds up to 17, plus one gap of 2
        {"ab", 0, 1, 11},    {"a", 5, 1, 5},     {"", 3, 1, 0},
        {"a?b", 1, 1, 13},   // "?" has no glyph: no advance, but it counts between letters
        {"bb", -2, 2, 22},
    };
    for (const auto& c : cases) EXPECT_EQ(font->getTextWidth(c.text, c.spacing, c.scale), c.width) << c.text;

    std::vector<double> records;
    // Six numbers per drawn glyph: tile id, x, y and three channel values. With scale 2, 'a' lands
    // at 10+1*2 = 12 and 20+2*2 = 24. 'b' lands at 10+5*2+3 = 23, so here the missing '?' adds no
    // gap. The channels are 128/255 times the second colour's 1, 0, 1.
    font->render(records, "a?b", 0x808080, 0xFF00FF, 0.5, 10, 20, 3, 2);
    const double half = 128 / 255.0;
    const std::vector<double> want = {double(font->glyph('a')->tileID), 12, 24, half, 0, half,
                                      double(font->glyph('b')->tileID), 23, 20, half, 0, half};
    ASSERT_EQ(records.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_DOUBLE_EQ(records[i], want[i]) << i;
    records.clear();
    // With the last argument false, the channels come from the second colour alone: red 0, green
    // 1.
    font->render(records, "b", 0x808080, 0x00FF00, 1, 0, 0, 0, 1, false);  // the second colour alone
    EXPECT_EQ(records[3], 0);
    EXPECT_EQ(records[4], 1);
}

// Each case expects the exact error text that loading raises. The text names the font and the
// glyph, by its position when there is no usable id, and otherwise by letter and code.
TEST_F(BitmapFontTest, DamagedDescriptionsNameTheFontAndTheGlyph) {
    auto page = std::make_shared<platform::BitmapData>(32, 16, true, 0);
    const std::string ok = "x=\"0\" y=\"0\" width=\"4\" height=\"8\" xadvance=\"5\"";
    struct Case {
        std::string chars, extra, error;
    };
    const Case cases[] = {
        {"<char " + ok + "/>", "", "Bitmap font \"Tiny\": glyph number 1 has no \"id\""},
        {"<char id=\"A\" " + ok + "/>", "",
         "Bitmap font \"Tiny\": glyph number 1 has the id \"A\", which is not a character code"},
        {"<char id=\"66\" x=\"0\" y=\"0\" width=\"4px\" height=\"8\"/>", "",
         "Bitmap font \"Tiny\": glyph 'B' (66) has \"width\" = \"4px\", which is not a number"},
        {"<char id=\"66\" x=\"0\" y=\"0\" width=\"4\" height=\"8\" yoffset=\"\"/>", "",
         "Bitmap font \"Tiny\": glyph 'B' (66) has \"yoffset\" = \"\", which is not a number"},
        {"<char id=\"67\" x=\"0\" y=\"0\" width=\"4\"/>", "", "Bitmap font \"Tiny\": glyph 'C' (67) has no \"height\""},
        {"<char id=\"68\" x=\"30\" y=\"0\" width=\"4\" height=\"8\"/>", "",
         "Bitmap font \"Tiny\": glyph 'D' (68) has the box (30, 0, 4 x 8), outside the 32 x 16 picture"},
        {"<char id=\"69\" x=\"0\" y=\"-1\" width=\"4\" height=\"8\"/>", "",
         "Bitmap font \"Tiny\": glyph 'E' (69) has the box (0, -1, 4 x 8), outside the 32 x 16 picture"},
    };
    for (const auto& c : cases) {
        auto font = std::make_shared<PxBitmapFont>();
        EXPECT_EQ(errorOf([&] { font->loadAngelCode(page, xml(c.chars, c.extra)); }), c.error) << c.chars;
    }
    // The count attribute promises 2 glyphs while only one char element follows.
    auto font = std::make_shared<PxBitmapFont>();
    EXPECT_EQ(errorOf([&] {
                  font->loadAngelCode(page, platform::XmlDocument::parse(
                                                "<font><info face=\"Tiny\"/><chars count=\"2\"><char id=\"70\" " +
                                                ok + "/></chars></font>"));
              }),
              "Bitmap font \"Tiny\": glyph number 2 is missing: \"chars\" lists 2 glyphs but holds 1");
    // The third argument names the font when the description supplies no face.
    EXPECT_EQ(errorOf([&] { font->loadAngelCode(page, platform::XmlDocument::parse("<font/>"), "Named"); }),
              "Bitmap font \"Named\": the description has no \"chars\" element");
    EXPECT_EQ(errorOf([&] { font->loadAngelCode(page, platform::XmlDocument::parse("<fnt/>")); }),
              "Bitmap font \"XML font\": the description has no \"font\" element");

    // Strips: more letters than boxes, and a box without its background border.
    auto two = strip({{{3, 5}, {4, 7}}});
    EXPECT_EQ(errorOf([&] { font->loadPixelizer(two, "abc", "Strip"); }),
              "Bitmap font \"Strip\": glyph 'c' (99) is missing: the strip holds 2 boxes for 3 letters");
    EXPECT_EQ(two->getPixel32(0, 0), kBg);  // a refused picture is left as it was
    auto open = strip({{{3, 5}, {4, 7}}});
    // The strip is 10 wide. This fill covers columns 5 to 9, so the second box now reaches the
    // last column with no background around it.
    open->fillRect(platform::Rectangle(5, 1, 5, 7), 0xFF404040);  // the second box runs into the edge
    EXPECT_EQ(errorOf([&] { font->loadPixelizer(open, "ab"); }),
              "Bitmap font \"glyph strip\": glyph 'b' (98) at (5, 1) is not closed by the background colour");
    EXPECT_EQ(GxG::bitmap->size(), 0u);  // nothing cached from a refused font
}

TEST_F(BitmapFontTest, StoreFetchAndClearStorage) {
    PxBitmapFont::clearStorage();  // an empty store: nothing else happens
    EXPECT_EQ(PxBitmapFont::storedCount(), 0u);
    auto font = std::make_shared<PxBitmapFont>();
    // The picture is cached under a key that starts with "font", as the rfind at position 0 checks
    // below.
    font->loadPixelizer(strip({{{3, 5}}}), "a");
    Ref<CachedGraphics> picture = font->cachedGraphics;
    const std::string key = *picture->key;
    EXPECT_EQ(key.rfind("font", 0), 0u);
    PxBitmapFont::store("tiny", font);
    EXPECT_EQ(PxBitmapFont::fetch("tiny"), font);
    EXPECT_EQ(PxBitmapFont::fetch("other"), nullptr);
    // Clearing the store also drops the font's own picture reference, and with it the picture's
    // last cache use. The font object stays alive through the local pointer but draws and measures
    // nothing.
    PxBitmapFont::clearStorage();
    EXPECT_EQ(PxBitmapFont::fetch("tiny"), nullptr);
    EXPECT_EQ(font->cachedGraphics, nullptr);
    EXPECT_FALSE(GxG::bitmap->checkCache(key));  // its one use of the picture is given up
    std::vector<double> records;
    font->render(records, "a", 0xFFFFFF, 0xFFFFFF, 1, 0, 0, 0, 1);  // disposed: draws nothing
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(font->getTextWidth("aa"), 0);
}

TEST_F(BitmapFontTest, GeneratedFontLoadsBothWaysWithTheSameMetrics) {
    // The generated font gives every letter an advance of 8 and a height of 16, so each width
    // below is 8 per character.
    testsupport::MadeBitmapFont made = testsupport::makeBitmapFont();
    auto strip = std::make_shared<PxBitmapFont>();
    strip->loadPixelizer(made.strip, made.letters, "Drum Pixel");
    auto fromXml = std::make_shared<PxBitmapFont>();
    fromXml->loadAngelCode(made.page, platform::XmlDocument::parse(made.xml));
    EXPECT_EQ(fromXml->name, "Drum Pixel");
    EXPECT_EQ(strip->numLetters(), 95);
    EXPECT_EQ(fromXml->numLetters(), 95);
    EXPECT_EQ(strip->getFontHeight(), 16);
    for (const char* text : {"Hello", "Merry Christmas!", "{~}", " "}) {
        EXPECT_EQ(strip->getTextWidth(text), 8 * static_cast<int>(std::string(text).size())) << text;
        EXPECT_EQ(fromXml->getTextWidth(text), strip->getTextWidth(text)) << text;
    }
}

TEST_F(BitmapFontTest, TextLayoutWrapsAndAligns) {
    testsupport::MadeBitmapFont made = testsupport::makeBitmapFont();
    auto font = std::make_shared<PxBitmapFont>();
    font->loadPixelizer(made.strip, made.letters);
    struct Case {
        const char* text;
        int fieldWidth;
        bool wrap;
        int letterSpacing;
        std::vector<std::string> lines;
        std::vector<int> widths;
        int width, height;
    };
    // A wrapping width equal to the line fits, as "Snow falls" = 80 does, while 79 breaks it.
    // Object width is the field width when one is set and otherwise the widest line; height is 16
    // per line. "ab" with spacing 2 is 8+2+8 = 18.
    const Case cases[] = {
        {"Snow", 0, false, 0, {"Snow"}, {32}, 32, 16},
        {"Snow\nfalls", 0, false, 0, {"Snow", "falls"}, {32, 40}, 40, 32},
        {"Snow falls on the town", 80, true, 0, {"Snow falls", "on the", "town"}, {80, 48, 32}, 80, 48},
        {"Snow falls", 79, true, 0, {"Snow", "falls"}, {32, 40}, 79, 32},
        {"Snowstorm", 40, true, 0, {"Snows", "torm"}, {40, 32}, 40, 32},  // broken between letters
        {"ab cd", 24, true, 2, {"ab", "cd"}, {18, 18}, 24, 32},
        {"a\n\nb", 0, false, 0, {"a", "", "b"}, {8, 0, 8}, 8, 48},
        {"long line", 16, false, 0, {"long line"}, {72}, 16, 16},  // no wrap: the line runs out
        {"x", 4, true, 0, {"x"}, {8}, 4, 16},                      // a letter wider than the field stays whole
    };
    for (const auto& c : cases) {
        auto t = make<GxBitmapText>(font, 0, 0, c.text);
        t->set_fieldWidth(c.fieldWidth);
        t->set_wordWrap(c.wrap);
        t->set_letterSpacing(c.letterSpacing);
        EXPECT_EQ(t->lines(), c.lines) << c.text;
        for (size_t i = 0; i < c.widths.size(); ++i) EXPECT_EQ(t->lineWidth(i), c.widths[i]) << c.text << " " << i;
        EXPECT_EQ(t->width, c.width) << c.text;
        EXPECT_EQ(t->height, c.height) << c.text;
    }
    auto spaced = make<GxBitmapText>(font, 0, 0, "a\nb");
    spaced->set_lineSpacing(4);
    spaced->set_fontScale(2);
    // Height stays 0 until lines() forces the layout: two lines of 16*2 plus one line spacing of
    // 4.
    EXPECT_EQ(spaced->height, 0);  // laid out on demand
    spaced->lines();
    EXPECT_EQ(spaced->height, 32 + 4 + 32);
}

namespace {

// Bitmap-font texts in three alignments, a tint, a scale and letter spacing.
class FontScene : public GxState {
protected:
    GX_MADE_BY_MAKE;
    FontScene() = default;

public:
    void create() override {
        GxState::create();
        set_bgColor(0xFF182030);
        testsupport::MadeBitmapFont made = testsupport::makeBitmapFont();
        auto font = std::make_shared<PxBitmapFont>();
        font->loadPixelizer(made.strip, made.letters, "Drum Pixel");
        // Stored under "pixel" so the test can fetch the same font after the harness has built the
        // scene.
        PxBitmapFont::store("pixel", font);
        auto text = [&](double x, double y, const std::string& s) {
            auto t = make<GxBitmapText>(font, x, y, s);
            add(t);
            return t;
        };
        auto title = text(8, 6, "Merry Xmas!");
        title->set_fontScale(2);
        title->set_textColor(0xFFD040);
        auto wrapped = text(8, 44, "Santas march down the snowy field in waves");
        wrapped->set_fieldWidth(144);
        wrapped->set_wordWrap(true);
        wrapped->set_alignment("center");
        wrapped->set_textColor(0xC0E0FF);
        auto right = text(168, 44, "Wave 3\nGold 120\nHP 7");
        right->set_fieldWidth(80);
        right->set_alignment("right");
        right->set_lineSpacing(2);
        auto spaced = text(8, 100, "S N O W");
        spaced->set_letterSpacing(3);
        spaced->set_color(0xFF8080);  // the sprite tint multiplies the text colour
        auto faded = text(168, 100, "fading...");
        faded->set_alpha(0.5);
    }
};

} // namespace

TEST_F(BitmapFontTest, TextDrawsThroughTheCameraDrawStack) {
    test::GameOptions options;
    options.width = 256;
    options.height = 128;
    test::GameHarness h(classOf<FontScene>(), options);
    // The cursor is hidden so that it cannot appear in the golden image.
    GxG::mouse->set_visible(false);
    h.frames(2);
    Ref<PxBitmapFont> font = PxBitmapFont::fetch("pixel");
    ASSERT_NE(font, nullptr);
    // Every text shares one batch of the font's picture.
    Ref<const DrawStackItem> item = GxG::camera->headOfDrawStack();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->graphics, font->cachedGraphics);
    // No second item: the five texts, with their different tints, alphas and scales, all go into
    // the one batch of the font picture.
    EXPECT_EQ(item->next, nullptr);
    testsupport::SoftwareCanvas canvas(256, 128, 0xFF000000);
    canvas.draw(*h.game);
    testsupport::expectMatchesGolden(*canvas.readBack(), "bitmap_font_text");
}
