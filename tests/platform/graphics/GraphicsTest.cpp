/*
 * Checks vector Graphics rendering into a raw ARGB buffer through drawOntoPixels, which hands a
 * cairo context to a callback. The tests cover fills, strokes, clips, colour transforms, matrices
 * and linear gradients. They also cover BitmapData::draw of a Shape and of a TextField.
 */
#include "platform/graphics/BitmapData.h"
#include "platform/graphics/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/text/TextField.h"
#include "platform/graphics/PixelDraw.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

// A row-major buffer whose stride equals its width.
struct Pixels {
    int w, h;
    std::vector<uint32_t> px;
    Pixels(int W, int H, uint32_t fill = 0) : w(W), h(H), px(size_t(W) * H, fill) {}
    uint32_t at(int x, int y) const { return px[size_t(y) * w + x]; }
    void draw(const Graphics& g, const Matrix* m = nullptr, const ColorTransform* ct = nullptr,
              BlendMode b = BlendMode::NORMAL, const DrawClip* clip = nullptr) {
        // The optional matrix, colour transform, blend mode and clip are passed on to
        // drawOntoPixels, and the callback renders the graphics onto the context.
        drawOntoPixels(px.data(), w, h, w, [&](cairo_t* cr) { g.render(cr); }, m, ct, b, clip);
    }
};

} // namespace

// The rectangle (2,3,5,4) covers x 2..6 and y 3..6, so (7,6) and (6,7) lie just outside it.
TEST(Graphics, FillsShapesWithColourAndAlpha) {
    Pixels p(20, 20);
    Graphics g;
    g.beginFill(0xFF0000, 1);
    g.drawRect(2, 3, 5, 4);
    g.endFill();
    g.beginFill(0x0000FF, 0.5);
    g.drawCircle(14, 14, 4);
    g.endFill();
    p.draw(g);
    EXPECT_EQ(p.at(2, 3), 0xFFFF0000u);
    EXPECT_EQ(p.at(6, 6), 0xFFFF0000u);
    EXPECT_EQ(p.at(7, 6), 0u);
    EXPECT_EQ(p.at(6, 7), 0u);
    uint32_t c = p.at(14, 14);
    EXPECT_NEAR(int(c >> 24), 128, 1);
    // The half-alpha circle reads back with alpha about 128 and full blue, so the colour channels
    // are not scaled by alpha.
    EXPECT_EQ(c & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(p.at(14, 9), 0u);  // outside the radius
}

// The 2-pixel line with no caps is centred on y = 10 and so covers rows 9 and 10.
TEST(Graphics, StrokesLinesOverTheFillAndNaNThicknessDrawsNone) {
    Pixels p(20, 20, 0xFFFFFFFF);
    Graphics g;
    g.lineStyle(2, 0x00FF00, 1, false, LineScaleMode::NORMAL, CapsStyle::NONE);
    g.moveTo(0, 10);
    g.lineTo(20, 10);
    // With no arguments lineStyle leaves no thickness, so the vertical line is not stroked.
    g.lineStyle();  // no thickness: no line
    g.moveTo(10, 0);
    g.lineTo(10, 20);
    p.draw(g);
    EXPECT_EQ(p.at(3, 9), 0xFF00FF00u);
    EXPECT_EQ(p.at(3, 10), 0xFF00FF00u);
    EXPECT_EQ(p.at(3, 8), 0xFFFFFFFFu);
    EXPECT_EQ(p.at(10, 3), 0xFFFFFFFFu);
}

// The clip limits drawing to columns 0..4. Pixels outside it keep their nearly transparent value
// bit for bit.
TEST(Graphics, ClipColourTransformAndUntouchedPixels) {
    Pixels p(10, 10, 0x01C86432);  // nearly transparent: must survive exactly
    Graphics g;
    g.beginFill(0xFFFFFF);
    g.drawRect(0, 0, 10, 10);
    DrawClip clip{0, 0, 5, 10};
    ColorTransform half(1, 0, 0, 1);
    // Green and blue multipliers of 0 turn the white fill red.
    p.draw(g, nullptr, &half, BlendMode::NORMAL, &clip);
    EXPECT_EQ(p.at(4, 4), 0xFFFF0000u);
    EXPECT_EQ(p.at(5, 4), 0x01C86432u);
    Matrix m;
    m.translate(8, 8);
    Pixels q(10, 10);
    q.draw(g, &m);
    EXPECT_EQ(q.at(7, 7), 0u);
    EXPECT_EQ(q.at(8, 8), 0xFFFFFFFFu);
}

// Both colours are opaque and the ratios 0 and 255 span the whole box. The test checks the blue
// channel: near 0 at the top, near 255 at the bottom, about 128 midway and never falling.
TEST(Graphics, LinearGradientRunsFromFirstToLastColour) {
    Pixels p(1, 256);
    Graphics g;
    Matrix box;
    // The 90-degree rotation makes the gradient run down the 256 rows instead of across them.
    box.createGradientBox(1, 256, M_PI / 2);
    g.beginGradientFill(GradientType::LINEAR, {0x000000, 0xFFFFFF}, {1, 1}, {0, 255}, box);
    g.drawRect(0, 0, 1, 256);
    p.draw(g);
    EXPECT_LE(p.at(0, 0) & 0xFF, 2u);
    EXPECT_GE(p.at(0, 255) & 0xFF, 253u);
    EXPECT_NEAR(int(p.at(0, 128) & 0xFF), 128, 3);
    for (int y = 1; y < 256; ++y) EXPECT_GE(p.at(0, y) & 0xFF, p.at(0, y - 1) & 0xFF);
}

// Drawing a shape bumps the version, and the translated 4 x 4 square fills x 10..13 from row 5.
TEST(Graphics, BitmapDrawsShapesAndTextFieldsThroughAMatrix) {
    auto bmp = std::make_shared<BitmapData>(40, 20, true, 0);
    Shape s;
    s.graphics().beginFill(0x00FF00);
    s.graphics().drawRect(0, 0, 4, 4);
    Matrix m;
    m.translate(10, 5);
    uint64_t before = bmp->version();
    bmp->draw(s, &m);
    EXPECT_GT(bmp->version(), before);
    EXPECT_EQ(bmp->getPixel32(10, 5), 0xFF00FF00u);
    EXPECT_EQ(bmp->getPixel32(9, 5), 0u);
    EXPECT_EQ(bmp->getPixel32(14, 5), 0u);

    TextField f;
    TextFormat fmt(std::string("PixelMplus10 Regular"), 16, 0xFFFFFF);
    f.setDefaultTextFormat(fmt);
    f.setText("I");
    f.setWidth(40);
    f.setHeight(20);
    auto text = std::make_shared<BitmapData>(40, 20, true, 0);
    ColorTransform toRed(1, 0, 0, 0.5);
    // The transform keeps red, zeroes green and blue and halves alpha. Every inked pixel is
    // therefore red at alpha about 127, and more than four pixels must be inked.
    text->draw(f, nullptr, &toRed);
    int inked = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            uint32_t p = text->getPixel32(x, y);
            if (p) {
                ++inked;
                EXPECT_NEAR(int(p >> 24), 127, 1);
                EXPECT_EQ(p & 0xFFFFFF, 0xFF0000u);
            }
        }
    EXPECT_GT(inked, 4);
}
