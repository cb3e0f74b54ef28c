/*
 * Lays out and draws text fields and compares what they measure and paint with expected sizes and
 * pixels. In the cases shown, the pixel font measures 8 pixels per Latin letter and 16 per
 * Japanese character, with 16-pixel lines and a 2-pixel gutter on every side of the field. The
 * smooth font is used where only the relation between two fields matters. Helpers set a field's
 * format, width and wrap in one call and find the box of inked pixels. The last tests check the
 * premultiply tables and that a batch of draws paints as separate draws do.
 */
#include "platform/graphics/BitmapData.h"
#include "platform/graphics/PixelDraw.h"
#include "platform/system/PlatformError.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/TextField.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <vector>

using namespace platform;

namespace {

const char* kPixel = "PixelMplus10 Regular";  // 16-pixel cells at size 16
const char* kSmooth = "M+ 2m regular";

// The default colour is white, so these fields draw white ink, which the gutter test relies on.
void setUp(TextField& f, const char* font, int size, double width, bool wrap, const char* align = "left") {
    TextFormat fmt(std::string(font), size, 0xFFFFFF);
    fmt.align = align;
    f.setDefaultTextFormat(fmt);
    f.setWidth(width);
    f.setWordWrap(wrap);
}

// Bounding box of the pixels with any alpha.
struct Box { int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1; };
// Any pixel with non-zero alpha widens the box; with no ink x1 stays -1, which callers check
// first.
Box inkBox(const std::vector<uint32_t>& px, int w, int h) {
    Box b;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px[y * w + x] >> 24) {
                b.x0 = std::min(b.x0, x); b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x); b.y1 = std::max(b.y1, y);
            }
    return b;
}

} // namespace

TEST(TextField, MeasuresLinesOfPixelFont) {
    struct Case { const char* text; double width; bool wrap; double textWidth, textHeight; int lines; };
    // The text area is the width less 4. At width 60, 'Hello' (5 × 8 = 40) fits and the line
    // breaks at the space. At width 100 the 96-pixel area takes 6 Japanese characters of 16, so 15
    // make 3 lines. At width 52 the 48-pixel area cuts 'abcdefghijkl' after 6 letters. Empty text
    // still counts as one line of height 0.
    const Case cases[] = {
        {"", 100, true, 0, 0, 1},
        {"A", 100, true, 8, 16, 1},
        {"Hello world", 200, true, 88, 16, 1},
        {"Hello world", 60, true, 40, 32, 2},           // breaks at the space
        {"a\nb", 100, true, 8, 32, 2},                   // every line-break form
        {"a\r\nbc\rd", 100, true, 16, 48, 3},
        {"こんにちは世界、今日は良い天気", 100, true, 96, 48, 3},  // between Japanese characters
        {"こんにちは世界、今日は良い天気", 0, false, 240, 16, 1},
        {"abcdefghijkl", 52, true, 48, 32, 2},          // a word longer than the line is cut
    };
    for (const Case& c : cases) {
        TextField f;
        setUp(f, kPixel, 16, c.width, c.wrap);
        f.setText(c.text);
        EXPECT_EQ(f.textWidth(), c.textWidth) << c.text << " / " << c.width;
        EXPECT_EQ(f.textHeight(), c.textHeight) << c.text << " / " << c.width;
        EXPECT_EQ(f.numLines(), c.lines) << c.text << " / " << c.width;
    }
}

TEST(TextField, JapaneseWrapsAtTheWidthWithASmoothFont) {
    TextField f;
    setUp(f, kSmooth, 16, 100, true);
    f.setText("吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。");
    // Exact widths are not checked: every line must fit the 96-pixel area, and all lines share the
    // one-line height.
    EXPECT_LE(f.textWidth(), 96);
    EXPECT_GE(f.numLines(), 5);
    TextField one;
    setUp(one, kSmooth, 16, 100, true);
    one.setText("吾輩");
    EXPECT_EQ(one.numLines(), 1);
    EXPECT_EQ(f.textHeight(), one.textHeight() * f.numLines());
}

TEST(TextField, AutoSizeFollowsTheTextWithTheGutter) {
    TextField f;
    setUp(f, kPixel, 16, 10, false);
    f.setAutoSize(TextFieldAutoSize::LEFT);
    f.setText("abc");
    // Autosize LEFT replaces the set width of 10 with the text size plus the 4-pixel gutter: 3 × 8
    // = 24 wide and one 16-pixel line. With a second line of 6 letters, the widest line (48) sets
    // the width.
    EXPECT_EQ(f.width(), 24 + 4);
    EXPECT_EQ(f.height(), 16 + 4);
    f.setText("abc\nabcdef");
    EXPECT_EQ(f.width(), 48 + 4);
    EXPECT_EQ(f.height(), 32 + 4);
}

TEST(TextField, UnknownFontFallsBackToTheDefaultFont) {
    TextField a, b;
    setUp(a, "no such font", 16, 300, false);
    setUp(b, FontRegistry::defaultFont().fontName.c_str(), 16, 300, false);
    a.setText("Hello ほげ");
    b.setText("Hello ほげ");
    EXPECT_EQ(a.textWidth(), b.textWidth());
    EXPECT_EQ(a.textHeight(), b.textHeight());
    EXPECT_EQ(FontRegistry::getFont("no such id").fontName, FontRegistry::defaultFont().fontName);
    EXPECT_EQ(FontRegistry::getFont("font_pixel").fontName, kPixel);
}

TEST(TextField, FormatsOverRangesChangeOnlyTheirCharacters) {
    TextField f;
    setUp(f, kPixel, 16, 400, false);
    f.setText("abcdef");
    TextFormat big;
    big.size = 32;
    // The range is end-exclusive, so only indices 2 and 3 grow, and the width becomes 4 × 8 + 2 ×
    // 16 = 64.
    f.setTextFormat(big, 2, 4);
    EXPECT_EQ(f.getTextFormat(1).size, 16);
    EXPECT_EQ(f.getTextFormat(2).size, 32);
    EXPECT_EQ(f.getTextFormat(3).size, 32);
    EXPECT_EQ(f.getTextFormat(4).size, 16);
    EXPECT_EQ(f.getTextFormat(2).color, 0xFFFFFFu);  // unset fields stay
    EXPECT_EQ(f.textWidth(), 4 * 8 + 2 * 16);
    TextFormat red;
    red.color = 0xFF0000;
    f.setTextFormat(red, 5);  // end -1: one character
    EXPECT_EQ(f.getTextFormat(4).color, 0xFFFFFFu);
    EXPECT_EQ(f.getTextFormat(5).color, 0xFF0000u);
    f.setTextFormat(red, 3, 100);  // clamped to the text
    EXPECT_EQ(f.getTextFormat(4).color, 0xFF0000u);
}

// A change of colour alone keeps the layout of a text of one colour: what is
// drawn after it must be what a field given those colours at once draws, and
// a text in several colours (each run carrying its own) draws each run as a
// text of that one colour does.
TEST(TextField, RecolouredTextDrawsAsAFieldGivenThoseColours) {
    const int w = 120, h = 24;
    const auto drawn = [&](const TextField& f) {
        std::vector<uint32_t> px(w * h, 0);
        drawOntoPixels(px.data(), w, h, w, [&](cairo_t* cr) { f.render(cr); });
        return px;
    };
    struct Run { int begin, end; uint32_t color; };
    struct Case { const char* name; std::vector<Run> first, then; };
    const Case cases[] = {
        {"one colour to another", {{0, -1, 0x102030}}, {{0, -1, 0xC08040}}},
        {"one colour to two", {{0, -1, 0x102030}}, {{1, 3, 0xFF0000}}},
        {"two colours to one", {{1, 3, 0xFF0000}}, {{0, -1, 0x00FF7F}}},
    };
    // A run with a negative end recolours the whole text through the overload with no range.
    const auto apply = [](TextField& f, const std::vector<Run>& runs) {
        for (const Run& r : runs) {
            TextFormat c;
            c.color = r.color;
            if (r.end < 0) f.setTextFormat(c);
            else f.setTextFormat(c, r.begin, r.end);
        }
    };
    for (const Case& c : cases) {
        TextField recoloured, fresh;
        for (TextField* f : {&recoloured, &fresh}) {
            setUp(*f, kSmooth, 16, w, false);
            f->setHeight(h);
            f->setText("a\u3000bc\u96EA");
        }
        // recoloured is drawn between its two recolourings, so its layout is built in the first
        // colours. fresh gets both before any drawing.
        apply(recoloured, c.first);
        (void)drawn(recoloured);  // laid out in the first colours
        apply(recoloured, c.then);
        apply(fresh, c.first);
        apply(fresh, c.then);
        EXPECT_EQ(drawn(recoloured), drawn(fresh)) << c.name;
    }
    // The first character red among white ones draws as a wholly red text does.
    TextField mixed, red;
    for (TextField* f : {&mixed, &red}) {
        setUp(*f, kSmooth, 16, w, false);
        f->setHeight(h);
        f->setText("a\u3000\u3000b");
    }
    TextFormat redFormat;
    redFormat.color = 0xE01020;
    // Only character 0 of mixed is red. Across the 2-pixel gutter and the 16 columns after it,
    // mixed must match the wholly red field, and there must be some ink.
    mixed.setTextFormat(redFormat, 0);
    red.setTextFormat(redFormat);
    const auto a = drawn(mixed), b = drawn(red);
    int inked = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 2 + 8 + 8; ++x) {
            EXPECT_EQ(a[y * w + x], b[y * w + x]) << x << "," << y;
            inked += (a[y * w + x] >> 24) != 0;
        }
    EXPECT_GT(inked, 0);
}

TEST(TextField, DrawsInsideTheGutterWithoutSmoothingForPixelFonts) {
    struct Case { const char* align; int expectedLeft; };
    // 30-pixel line in a 100-wide field: text area 96 wide from x 2.
    const Case cases[] = {{"left", 2}, {"right", 2 + 96 - 24}, {"center", 2 + 36}};
    // 'III' is 3 × 8 = 24 wide in a 96-pixel area starting at x 2. Right alignment starts it at 2
    // + 96 − 24 = 74, and centring at 2 + (96 − 24) / 2 = 38. The ink must stay inside that span
    // and within the first line below y 2.
    for (const Case& c : cases) {
        TextField f;
        setUp(f, kPixel, 16, 100, true, c.align);
        f.setHeight(40);
        f.setText("III");
        const int w = 100, h = 40;
        std::vector<uint32_t> px(w * h, 0);
        drawOntoPixels(px.data(), w, h, w, [&](cairo_t* cr) { f.render(cr); });
        Box b = inkBox(px, w, h);
        ASSERT_GE(b.x1, 0) << c.align;
        EXPECT_GE(b.x0, c.expectedLeft) << c.align;
        EXPECT_LT(b.x1, c.expectedLeft + 24) << c.align;
        EXPECT_GE(b.y0, 2);
        EXPECT_LT(b.y1, 2 + 16);
        // Any partial alpha would mean the pixel font was smoothed.
        for (uint32_t p : px) {
            uint32_t a = p >> 24;
            EXPECT_TRUE(a == 0 || p == 0xFFFFFFFFu) << std::hex << p;
        }
    }
}

// With no font file to be found the layout engine leaves line heights
// unwritten; the field must say what is missing rather than measure garbage.
TEST(TextField, NoFontAtAllIsAnErrorNamingTheMissingFont) {
    std::string empty = testing::TempDir() + "no-fonts-here";
    std::filesystem::create_directories(empty);
    // With the root on an empty folder no font file can be found, and the error must name that
    // file.
    platform::FontRegistry::reset();
    platform::FontRegistry::setAssetRoot(empty);
    {
        platform::TextField f;
        f.setText("0");
        try {
            double h = f.textHeight();
            ADD_FAILURE() << "measured " << h << " without a font";
        } catch (const platform::Error& e) {
            EXPECT_NE(std::string(e.what()).find("nokiafc22.ttf"), std::string::npos) << e.what();
        }
    }
    // Resetting restores the usual lookup, so a new field measures a real height and later tests
    // start clean.
    platform::FontRegistry::reset();
    platform::TextField f;
    f.setText("0");
    EXPECT_GT(f.textHeight(), 0);
    EXPECT_LT(f.textHeight(), 100);
}

TEST(PixelConversion, TablesGiveTheRoundedQuotientsForEveryAlphaAndValue) {
    // Alpha values 0 and 255 are checked after the loop. The channels differ (v, 255 − v, v ^
    // 0x55) so that a swapped channel fails. Premultiplying rounds to nearest: a 128 and v 255
    // gives (32640 + 127) / 255 = 128. Unpremultiplying clamps: a 128 and v 64 gives (16320 + 64)
    // / 128 = 128.
    for (uint32_t a = 1; a < 255; ++a)
        for (uint32_t v = 0; v < 256; ++v) {
            const uint32_t straight = a << 24 | v << 16 | (255 - v) << 8 | (v ^ 0x55);
            const uint32_t p = premultiply(straight);
            ASSERT_EQ((p >> 16) & 0xFF, (v * a + 127) / 255) << a << " " << v;
            ASSERT_EQ(p & 0xFF, ((v ^ 0x55) * a + 127) / 255) << a << " " << v;
            const uint32_t back = unpremultiply(a << 24 | v << 16 | v << 8 | v);
            ASSERT_EQ((back >> 16) & 0xFF, std::min<uint32_t>(255, (v * 255 + a / 2) / a)) << a << " " << v;
        }
    EXPECT_EQ(premultiply(0x00FFFFFFu), 0u);
    EXPECT_EQ(unpremultiply(0xFF123456u), 0xFF123456u);
}

TEST(BitmapDrawBatch, OutlineDrawsInOneBatchMatchDrawsOneByOne) {
    TextField f;
    setUp(f, kSmooth, 20, 140, false);
    f.setText("聖夜の鐘 Bells");
    const int w = 150, h = 40;
    // A faint straight-alpha background: values a round trip through
    // premultiplied form would change, so untouched pixels must be left alone.
    auto background = [&](BitmapData& b) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) b.setPixel32(x, y, (x < 20 ? 0x23u : 0u) << 24 | 0x00C81E7Bu);
    };
    BitmapData one(w, h, true, 0), batched(w, h, true, 0);
    background(one);
    background(batched);
    const std::vector<uint32_t> before(one.data(), one.data() + w * h);
    // Eight offsets two pixels around, plus the centre, draw an outline, so most inked pixels are
    // hit by several overlapping draws.
    const double offsets[][2] = {{-2, -2}, {0, -2}, {2, -2}, {2, 0}, {2, 2}, {0, 2}, {-2, 2}, {-2, 0}, {0, 0}};
    auto drawAll = [&](BitmapData& b) {
        for (const auto& o : offsets) {
            Matrix m;
            m.translate(24 + o[0], 6 + o[1]);
            b.draw(f, &m);
        }
    };
    drawAll(one);
    {
        // The batch ends at the close of this block, before batched is read.
        PixelDrawBatch batch(batched);
        drawAll(batched);
    }
    int inked = 0;
    for (int i = 0; i < w * h; ++i) {
        const uint32_t a = one.data()[i], b = batched.data()[i];
        // Alpha must match everywhere. Pixels the one-by-one bitmap left alone must be
        // bit-identical in the batched one, and colours may differ by up to 6 where alpha is at
        // least 64.
        ASSERT_EQ(a >> 24, b >> 24) << "alpha at " << i;
        if (a >> 24 != before[i] >> 24) ++inked;
        if (a == before[i]) {
            EXPECT_EQ(b, before[i]) << "untouched pixel changed at " << i;
            continue;
        }
        if ((a >> 24) < 64) continue;  // faint edges round differently
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(int((a >> shift) & 0xFF), int((b >> shift) & 0xFF), 6) << i;
    }
    // More than 100 alphas must have changed, so the outline really drew.
    EXPECT_GT(inked, 100);
    EXPECT_GT(batched.version(), 1u);
}
