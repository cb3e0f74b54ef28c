/*
 * Tests GxText layout and drawing, mostly in the pixel font, whose cells are 8 by 16 pixels at
 * size 16, plus a two-pixel gutter on each side of the bitmap. The tests cover bitmap size, bitmap
 * reuse, which setters mark the text dirty, how many draws each border style makes, centring,
 * ranged formats, golden images, a destroyed text, and filters. Both SetUp and TearDown call
 * GxG::staticSetup so no global state passes between tests.
 */
#include "gx/text/GxText.h"

#include <gtest/gtest.h>

#include "gx/GxG.h"
#include "gx/util/loaders/CachedGraphics.h"
#include "platform/text/FontRegistry.h"
#include "support/SoftwareCanvas.h"

using namespace gx;

namespace {

class GxTextTest : public ::testing::Test {
protected:
    void SetUp() override { GxG::staticSetup(); }
    void TearDown() override { GxG::staticSetup(); }

    // A text in the pixel font: 8 x 16 pixel cells at size 16.
    static Ref<GxText> pixelText(double width, const std::string& text, const std::string& align = "left") {
        Ref<GxText> t = make<GxText>(0, 0, width, text);
        t->setFormat(std::string("font_pixel"), 16, 0xFFFFFF, align);
        // calcFrame draws at once, so the bitmap is ready on return.
        t->calcFrame();
        return t;
    }
    static std::shared_ptr<platform::BitmapData> bitmapOf(const Ref<GxText>& t) { return t->cachedGraphics->bitmap; }

    // Leftmost column with ink, or -1.
    static int leftInk(const platform::BitmapData& b) {
        for (int x = 0; x < b.width(); ++x)
            for (int y = 0; y < b.height(); ++y)
                if (b.getPixel32(x, y) >> 24) return x;
        return -1;
    }
};

} // namespace

TEST_F(GxTextTest, BitmapSizeFollowsTheFieldAndTheTextHeight) {
    Ref<GxText> empty = make<GxText>();
    EXPECT_EQ(empty->get_text(), "");
    EXPECT_EQ(bitmapOf(empty)->width(), 1);
    EXPECT_EQ(bitmapOf(empty)->height(), 1);
    EXPECT_TRUE(empty->get_autoSize());
    EXPECT_FALSE(empty->get_wordWrap());

    struct Case { double width; const char* text; int bitmapW, bitmapH; };
    const Case cases[] = {
        {0, "abc", 24 + 4, 16 + 4},              // auto-sized, no wrapping
        {0, "abc\nabcdef", 48 + 4, 32 + 4},
        {100, "abc", 100, 16 + 4},               // fixed width
        {100, "こんにちは世界、今日は良い天気", 100, 48 + 4},  // wraps between Japanese characters
    };
    for (const Case& c : cases) {
        Ref<GxText> t = pixelText(c.width, c.text);
        EXPECT_EQ(bitmapOf(t)->width(), c.bitmapW) << c.text;
        EXPECT_EQ(bitmapOf(t)->height(), c.bitmapH) << c.text;
        EXPECT_EQ(t->frameHeight, c.bitmapH);
        EXPECT_EQ(t->width, c.bitmapW);
    }

    // An empty text keeps the last height and is cleared.
    Ref<GxText> t = pixelText(100, "a\nb");
    t->set_text("");
    t->calcFrame();
    EXPECT_EQ(bitmapOf(t)->height(), 32 + 4);
    EXPECT_EQ(leftInk(*bitmapOf(t)), -1);
}

// A redraw at an unchanged size clears and reuses the text's bitmap; whether
// reused or made anew, the pixels are those of a text made fresh with the
// same settings (nothing of the last drawing stays behind).
TEST_F(GxTextTest, ReusedBitmapDrawsLikeAFreshText) {
    struct Look { const char* text; int size; uint32_t color; int border; };
    struct Case { const char* what; Look look; bool sameBitmap; };
    // The bitmap is kept only when the new look has the same size as the last one. Size 24 and the
    // change to two lines alter the height, while the later two-line text matches the previous
    // height.
    const Case cases[] = {
        {"other text, same size", {"abcdef", 16, 0xFFFFFF, GxText::BORDER_NONE}, true},
        {"shorter text", {"ab", 16, 0xFFFFFF, GxText::BORDER_NONE}, true},
        {"colour", {"ab", 16, 0xFF3020, GxText::BORDER_NONE}, true},
        {"shadow", {"ab", 16, 0xFF3020, GxText::BORDER_SHADOW}, true},
        {"larger size", {"ab", 24, 0xFF3020, GxText::BORDER_SHADOW}, false},
        {"two lines", {"ab\ncd", 16, 0x20FF40, GxText::BORDER_NONE}, false},
        {"other two lines", {"雪\nx", 16, 0xFFFFFF, GxText::BORDER_OUTLINE}, true},
    };
    auto apply = [](GxText& t, const Look& l) {
        t.setFormat(std::string("font_pixel"), l.size, l.color, std::string("left"), l.border, 0x102030);
        t.set_text(l.text);
        t.calcFrame();
    };
    Ref<GxText> reused = make<GxText>(0, 0, 100, std::string("xyz"));
    apply(*reused, {"xyzxyz", 16, 0xFFFFFF, GxText::BORDER_NONE});
    for (const Case& c : cases) {
        const auto before = bitmapOf(reused);
        apply(*reused, c.look);
        EXPECT_EQ(bitmapOf(reused) == before, c.sameBitmap) << c.what;

        // A fresh text with the same look is the reference; any differing pixel means the reused
        // one kept some old drawing.
        Ref<GxText> fresh = make<GxText>(0, 0, 100, std::string(c.look.text));
        apply(*fresh, c.look);
        const platform::BitmapData& a = *bitmapOf(reused);
        const platform::BitmapData& b = *bitmapOf(fresh);
        ASSERT_EQ(a.width(), b.width()) << c.what;
        ASSERT_EQ(a.height(), b.height()) << c.what;
        int differing = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.getPixel32(x, y) != b.getPixel32(x, y)) ++differing;
        EXPECT_EQ(differing, 0) << c.what;
        // Checks that the compared pixels are not just two empty bitmaps.
        EXPECT_NE(leftInk(a), -1) << c.what;
    }
}

TEST_F(GxTextTest, RedrawsOnlyWhenAChangeMatters) {
    Ref<GxText> t = pixelText(100, "abc");
    t->setBorderStyle(GxText::BORDER_NONE);
    t->calcFrame();
    ASSERT_FALSE(t->dirty);
    struct Case { const char* what; std::function<void()> change; bool dirties; };
    // calcFrame at the start of each case clears dirty, so each case is judged alone. Some setters
    // mark dirty even for an unchanged value (size, alignment). Border colour and size do nothing
    // without a border style, and colours drop their top byte, so 0xFFFFFFFF equals white.
    const Case cases[] = {
        {"same text", [&] { t->set_text("abc"); }, false},
        {"other text", [&] { t->set_text("abd"); }, true},
        {"same size", [&] { t->set_size(t->get_size()); }, true},
        {"bold on", [&] { t->set_bold(true); }, true},
        {"bold again", [&] { t->set_bold(true); }, false},
        {"same word wrap", [&] { t->set_wordWrap(t->get_wordWrap()); }, false},
        {"same alignment", [&] { t->set_alignment("left"); }, true},
        {"border colour without a border", [&] { t->set_borderColor(0xFF222222); }, false},
        {"border size without a border", [&] { t->set_borderSize(3); }, false},
        {"border style", [&] { t->set_borderStyle(GxText::BORDER_SHADOW); }, true},
        {"same border style", [&] { t->set_borderStyle(GxText::BORDER_SHADOW); }, false},
        {"border quality clamped to the same", [&] { t->set_borderQuality(2); }, false},
        {"border quality", [&] { t->set_borderQuality(-1); }, true},
        {"alpha", [&] { t->set_alpha(0.5); }, true},
        {"same colour", [&] { t->set_color(0xFFFFFFFF); }, false},
        {"colour", [&] { t->set_color(0xFF00FF00); }, true},
    };
    for (const Case& c : cases) {
        t->calcFrame();
        c.change();
        EXPECT_EQ(t->dirty, c.dirties) << c.what;
    }
    EXPECT_EQ(t->borderColor, 0x222222u);
    EXPECT_EQ(t->borderQuality, 0);
    EXPECT_EQ(t->color, 0x00FF00u);
}

TEST_F(GxTextTest, BorderPassesDrawTheFieldOncePerCopy) {
    struct Case { int style; double size, quality; int64_t draws; };
    const Case cases[] = {
        {GxText::BORDER_NONE, 3, 1, 1},
        {GxText::BORDER_SHADOW, 1, 1, 2},
        {GxText::BORDER_SHADOW, 3, 1, 4},
        {GxText::BORDER_OUTLINE, 3, 1, 25},
        {GxText::BORDER_OUTLINE_FAST, 2, 1, 9},
        {GxText::BORDER_OUTLINE, 3, 0, 9},  // quality 0: still one pass
        {GxText::BORDER_OUTLINE, 0, 1, 9},
    };
    for (const Case& c : cases) {
        Ref<GxText> t = pixelText(100, "abc");
        t->setBorderStyle(c.style, 0xFF0000, c.size, c.quality);
        // fieldDraws counts draws of the field, so the difference across one calcFrame is the
        // number of passes. A shadow of size 1 or 3 gives 2 or 4 draws.
        int64_t before = t->fieldDraws();
        t->calcFrame();
        EXPECT_EQ(t->fieldDraws() - before, c.draws) << c.style << " " << c.size << " " << c.quality;
    }
}

TEST_F(GxTextTest, OneCentredLineIsPlacedByWholePixels) {
    // "III" is 24 pixels wide; the field is 101 wide: floor((101 - 24) / 2) = 38, then the 2-pixel gutter.
    Ref<GxText> one = pixelText(101, "III", "center");
    Ref<GxText> left = pixelText(101, "III", "left");
    EXPECT_EQ(leftInk(*bitmapOf(one)) - leftInk(*bitmapOf(left)), 38);
    // Two lines are centred by the field itself.
    Ref<GxText> two = pixelText(101, "III\nIII", "center");
    // With two lines, the 24-pixel line is centred within the field's inner 97 pixels, to within
    // one pixel.
    EXPECT_NEAR(leftInk(*bitmapOf(two)) - leftInk(*bitmapOf(left)), (97 - 24) / 2.0, 1);
    // Matching is case-sensitive: "Center" and no value both give "left".
    EXPECT_EQ(one->convertTextAlignmentFromString(std::string("Center")), "left");
    EXPECT_EQ(one->convertTextAlignmentFromString(std::nullopt), "left");
    EXPECT_EQ(one->convertTextAlignmentFromString(std::string("justify")), "justify");
}

TEST_F(GxTextTest, RangedFormatsAreKeptInOrderAndStopPastTheText) {
    Ref<GxText> t = pixelText(200, "abcdef");
    auto a = std::make_shared<GxTextFormat>(0xFF0000u), b = std::make_shared<GxTextFormat>(0x00FF00u),
         c = std::make_shared<GxTextFormat>(0x0000FFu);
    // Formats are added out of order but kept sorted by start. The range ending at 100 is cut at
    // the text's end.
    t->addFormat(b, 2, 4);
    t->addFormat(c, 4, 100);
    t->addFormat(a, 0, 2);
    ASSERT_EQ(t->formats().size(), 3u);
    EXPECT_EQ(t->formats()[0], a);
    EXPECT_EQ(t->formats()[2], c);
    t->calcFrame();
    auto field = t->get_textField();
    EXPECT_EQ(field->getTextFormat(1).color, 0xFF0000u);
    EXPECT_EQ(field->getTextFormat(3).color, 0x00FF00u);
    EXPECT_EQ(field->getTextFormat(5).color, 0x0000FFu);  // the end past the text is cut at its end
    t->removeFormat(a);
    EXPECT_EQ(t->formats()[0], c);
    EXPECT_EQ(t->formats()[1], b);

    // A format starting at or past the text's length stops the loop.
    Ref<GxText> u = pixelText(200, "abc");
    // The format starting at the text's length of 3 ends the loop, so the last character keeps the
    // default white.
    u->addFormat(std::make_shared<GxTextFormat>(0xFF0000u), 3, 5);
    u->addFormat(std::make_shared<GxTextFormat>(0x00FF00u), 4, 5);
    u->calcFrame();
    EXPECT_EQ(u->get_textField()->getTextFormat(2).color, 0xFFFFFFu);
}

TEST_F(GxTextTest, GoldenTextsWithOutlineAndShadow) {
    struct Case { const char* name; const char* font; int style; uint32_t border; double size; const char* text; };
    const Case cases[] = {
        {"text_shadow", "font_default", GxText::BORDER_SHADOW, 0x222222, 1, "メリークリスマス Merry"},
        {"text_outline", "font_pixel", GxText::BORDER_OUTLINE, 0x222222, 3, "雪だ！ Snow"},
        {"text_outline_fast", "font_default", GxText::BORDER_OUTLINE_FAST, 0xCC0000, 1, "サンタ"},
    };
    for (const Case& c : cases) {
        Ref<GxText> t = make<GxText>(0, 0, 0, std::string(c.text));
        t->setFormat(std::string(c.font), 20, 0xFFFFFF, std::string("left"), c.style, c.border);
        t->set_borderSize(c.size);
        t->calcFrame();
        testsupport::expectMatchesGolden(*bitmapOf(t), c.name, 8);
    }
}

TEST_F(GxTextTest, DestroyedTextStaysHarmless) {
    Ref<GxText> t = pixelText(100, "abc");
    t->destroy();
    // After destroy, calcFrame and the setters run without effect: width stays 0, autoSize false
    // and text empty.
    t->calcFrame();
    EXPECT_EQ(t->get_fieldWidth(), 0);
    EXPECT_FALSE(t->get_autoSize());
    t->set_fieldWidth(10);
    t->set_autoSize(true);
    EXPECT_EQ(t->get_text(), "");
}

// Filters show on the drawn text: a glow colours the margin around the
// letters, a drop shadow falls below and to the right of them.
TEST_F(GxTextTest, GlowAndDropShadowFiltersAreDrawn) {
    // Counts pixels whose alpha is over 0x20 and whose colour is exactly rgb.
    auto inkOf = [](const platform::BitmapData& b, uint32_t rgb) {
        int n = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) {
                uint32_t p = b.getPixel32(x, y);
                if ((p >> 24) > 0x20 && (p & 0xFFFFFF) == rgb) ++n;
            }
        return n;
    };
    Ref<GxText> plain = pixelText(0, "H");
    EXPECT_EQ(inkOf(*bitmapOf(plain), 0xFF0000), 0);

    Ref<GxText> glow = pixelText(0, "H");
    // The 8-pixel padding widens the bitmap by 8.
    glow->addFilter(std::make_shared<platform::GlowFilter>(0xFF0000, 1, 4, 4, 2), 8, 8);
    glow->calcFrame();
    const platform::BitmapData& g = *bitmapOf(glow);
    EXPECT_EQ(g.width(), bitmapOf(plain)->width() + 8);
    EXPECT_GT(inkOf(g, 0xFF0000), 20);
    EXPECT_GT(inkOf(g, 0xFFFFFF), 10);  // the letter itself stays on top
    // Nothing red in the outermost column: the glow stays near the letter.
    for (int y = 0; y < g.height(); ++y) EXPECT_EQ(g.getPixel32(0, y) >> 24, 0u) << y;

    Ref<GxText> shadow = pixelText(0, "H");
    shadow->addFilter(std::make_shared<platform::DropShadowFilter>(3, 45, 0x0000FF, 1, 0, 0), 8, 8);
    shadow->calcFrame();
    const platform::BitmapData& s = *bitmapOf(shadow);
    // Shadow pixels: below-right of the white ink, never above-left of all of it.
    int blue = inkOf(s, 0x0000FF);
    EXPECT_GT(blue, 10);
    // The lowest fairly opaque white row and the lowest blue row are compared.
    int whiteBottom = -1, blueBottom = -1;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            uint32_t p = s.getPixel32(x, y);
            if ((p >> 24) < 0x80) continue;
            if ((p & 0xFFFFFF) == 0xFFFFFF) whiteBottom = y;
            if ((p & 0xFFFFFF) == 0x0000FF) blueBottom = y;
        }
    EXPECT_EQ(blueBottom, whiteBottom + 2);  // 3 pixels at 45 degrees: 2 down
}
