/*
 * Checks GxColorUtil's conversions between packed 0xAARRGGBB colours and their channel, HSV, HSBA
 * and text forms against worked values.
 */
#include <gtest/gtest.h>

#include "gx/util/GxColor.h"
#include "gx/util/GxColorUtil.h"

using namespace gx;
using C = GxColorUtil;

TEST(GxColorUtil, ChannelsAndPacking) {
    EXPECT_EQ(C::getAlpha(0x80123456), 128);
    EXPECT_DOUBLE_EQ(C::getAlphaFloat(0xFF000000), 1.0);
    // An alpha of 1 and an alpha of 255 both give 0xFF. An alpha of 0.5 gives 127, that is 0.5 ×
    // 255 = 127.5, truncated.
    EXPECT_EQ(C::makeFromARGB(1, 1, 2, 3), 0xFF010203u);
    EXPECT_EQ(C::makeFromARGB(255, 1, 2, 3), 0xFF010203u);
    EXPECT_EQ(C::makeFromARGB(0.5, 0, 0, 0) >> 24, 127u);
    EXPECT_EQ(C::makeFromARGB(1, 0x1FF, 0, 0), 0xFFFF0000u);  // masked
    // getColor24 does not mask its channels, so a red of 0x100 shifted left by 16 carries into bit
    // 24.
    EXPECT_EQ(C::getColor24(0x100, 0, 0), 0x1000000u);         // spills
    EXPECT_EQ(C::ARGBtoRGB(GxColor::CRIMSON), 0xDC143Cu);
    auto argb = C::getARGB(0x80FF8000);
    EXPECT_EQ(argb.red, 255);
    EXPECT_EQ(argb.green, 128);
    // An alpha byte of 0x80 is 128/255 = 0.50196, which getARGB reports as 0.502.
    EXPECT_DOUBLE_EQ(argb.alpha, 0.502);
}

TEST(GxColorUtil, HueConversions) {
    struct Case { double hue; uint32_t want; };
    // At full saturation and value, hues every 60 degrees give the primaries and secondaries.
    // HSVtoARGB returns 0 for 360 and for -60, while makeFromHSBA maps 360 to red and 400 to black
    // at alpha 127.
    const Case cases[] = {{0, 0xFFFF0000}, {60, 0xFFFFFF00}, {120, 0xFF00FF00}, {180, 0xFF00FFFF},
                          {240, 0xFF0000FF}, {300, 0xFFFF00FF}, {360, 0}, {-60, 0}};
    for (const auto& c : cases) EXPECT_EQ(C::HSVtoARGB(c.hue, 1, 1), c.want) << c.hue;
    EXPECT_EQ(C::HSVtoARGB(0, 0, 0.5), 0xFF7F7F7Fu);
    EXPECT_EQ(C::makeFromHSBA(360, 1, 1), 0xFFFF0000u);
    EXPECT_EQ(C::makeFromHSBA(400, 1, 1, 0.5), 0x7F000000u);

    auto hsv = C::RGBtoHSV(0xFFFF0000);
    EXPECT_EQ(hsv.hue, 0);
    EXPECT_EQ(hsv.saturation, 1);
    EXPECT_EQ(hsv.lightness, 0.5);
    EXPECT_EQ(hsv.value, 0.5);
    EXPECT_EQ(C::RGBtoHSV(0xFF0000FF).hue, 240);

    auto hsba = C::getHSBA(0xFF00FF00);
    EXPECT_EQ(hsba.hue, 120);
    EXPECT_EQ(hsba.brightness, 1);
    EXPECT_EQ(hsba.saturation, 1);
    EXPECT_EQ(hsba.alpha, 1);
    EXPECT_EQ(C::getHSVColorWheel().size(), 360u);
}

TEST(GxColorUtil, Harmonies) {
    // The complement of red is cyan, and its triad adds green and blue.
    EXPECT_EQ(C::getComplementHarmony(0xFFFF0000), 0xFF00FFFFu);
    auto tri = C::getTriadicHarmony(0xFFFF0000);
    EXPECT_EQ(tri.color2, 0xFF00FF00u);
    EXPECT_EQ(tri.color3, 0xFF0000FFu);
    auto ana = C::getAnalogousHarmony(0xFFFF0000);
    EXPECT_EQ(ana.hue1, 0);
    EXPECT_EQ(ana.hue2, 329);
    EXPECT_EQ(ana.hue3, 30);
    EXPECT_EQ(ana.color1, 0xFFFF0000u);
}

TEST(GxColorUtil, TextForms) {
    // A value below 16 is padded to two digits, and 256 gives "0".
    EXPECT_EQ(C::colorToHexString(255), "FF");
    EXPECT_EQ(C::colorToHexString(10), "0A");
    EXPECT_EQ(C::colorToHexString(256), "0");
    EXPECT_EQ(C::ARGBtoWebString(0xFF336699), "#336699");
    EXPECT_EQ(C::ARGBtoHexString(0x80336699), "0x80336699");
    EXPECT_EQ(C::getColorInfo(0xFFFF0000),
              "0xFFFF0000\nAlpha: 1 Red: 255 Green: 0 Blue: 0\nHue: 0 Saturation: 1 Lightnes: 0.5");
}

TEST(GxColorUtil, DarkenBrightenInterpolate) {
    // darken takes white to 204 per channel, which is 0.8 × 255, and brighten takes black to 51,
    // which is 0.2 × 255. Step 1 of 2 from black to white gives 127, and step 1 of 4 gives 63.
    // interpolateRGB and interpolateColorWithRGB return no alpha, while interpolateColor keeps
    // 0xFF.
    EXPECT_EQ(C::darken(0xFFFFFFFF), 0xFFCCCCCCu);
    EXPECT_EQ(C::brighten(0xFF000000), 0xFF333333u);
    EXPECT_EQ(C::interpolateRGB(0, 0, 0, 255, 255, 255, 2, 1), 0x7F7F7Fu);
    EXPECT_EQ(C::interpolateColor(0xFF000000, 0xFFFFFFFF, 2, 1), 0xFF7F7F7Fu);
    EXPECT_EQ(C::interpolateColorWithRGB(0xFF000000, 255, 255, 255, 4, 1), 0x3F3F3Fu);
}
