/*
 * Packs, unpacks and converts ARGB colours, mixes them, and derives colour harmonies from hues.
 * Packing either masks each colour channel to a byte or ORs channels in raw, so out-of-range
 * values spill into the neighbouring byte. Hue work goes through two paths: hsvChannels turns hue,
 * saturation and value into channels, while RGBtoHSV reads hue, saturation and lightness back the
 * HSL way. The harmony functions read a hue with RGBtoHSV, turn it with GxMath::wrapValue, and
 * build the new colours with HSVtoARGB.
 */
#include "gx/util/GxColorUtil.h"

#include <cmath>
#include <cstdlib>

#include "gx/util/GxMath.h"
#include "gx/util/GxNumber.h"
#include "gx/util/GxRandom.h"

namespace gx {

namespace {

// Alpha of 1 or less is a fraction scaled by 255, so 1 gives 255; above 1 it is already a byte and
// is used as given.
int32_t alphaByte(double alpha) { return toInt32(alpha > 1 ? alpha : alpha * 255); }

// Colour channels keep their low 8 bits, so red 300 becomes 44; shifting alpha 24 places drops all
// but its low 8 bits.
uint32_t packMasked(int32_t a, int32_t r, int32_t g, int32_t b) {
    return (static_cast<uint32_t>(a) << 24) | ((static_cast<uint32_t>(r) & 0xFF) << 16) |
           ((static_cast<uint32_t>(g) & 0xFF) << 8) | (static_cast<uint32_t>(b) & 0xFF);
}

// Channels are ORed in unmasked: out-of-range values spill over.
uint32_t packRaw(int32_t a, int32_t r, int32_t g, int32_t b) {
    // Red 256 shifted 16 places sets the lowest alpha bit.
    return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
           static_cast<uint32_t>(b);
}

// Red, green, blue of a hue sextant; false when the hue is outside 0..359.
bool hsvChannels(double h, double s, double v, int32_t& r, int32_t& g, int32_t& b) {
    // No saturation means grey: all three channels take the value.
    if (s == 0) {
        r = g = b = toInt32(v * 255);
        return true;
    }
    // The hue picks a 60-degree sextant i with f its fraction into it: h 90 gives i 1 and f 0.5,
    // so with s and v 1, red is q = 0.5, green 1, blue 0.
    double a = h / 60;
    int32_t i = toInt32(a);
    double f = a - i;
    double p = (1 - s) * v;
    double q = (1 - f * s) * v;
    double t = (1 - (1 - f) * s) * v;
    double R, G, B;
    switch (i) {
        case 0: R = v; G = t; B = p; break;
        case 1: R = q; G = v; B = p; break;
        case 2: R = p; G = v; B = t; break;
        case 3: R = p; G = q; B = v; break;
        case 4: R = t; G = p; B = v; break;
        case 5: R = v; G = p; B = q; break;
        // A hue whose sextant falls outside 0..5 zeroes the channels and reports false.
        default: r = g = b = 0; return false;
    }
    r = toInt32(R * 255);
    g = toInt32(G * 255);
    b = toInt32(B * 255);
    return true;
}

} // namespace

uint32_t GxColorUtil::makeFromARGB(double alpha, int32_t red, int32_t green, int32_t blue) {
    return packMasked(alphaByte(alpha), red, green, blue);
}

uint32_t GxColorUtil::makeFromHSBA(double hue, double saturation, double brightness, double alpha) {
    // A full turn of 360 folds to 0 so it lands in the first sextant.
    if (hue == 360) hue = 0;
    int32_t r, g, b;
    // The result is ignored: an out-of-range hue leaves zero channels, so only the alpha survives.
    hsvChannels(hue, saturation, brightness, r, g, b);
    return packRaw(alphaByte(alpha), r, g, b);
}

GxColorUtil::ARGB GxColorUtil::getARGB(uint32_t color) {
    // The alpha is scaled to 0..1 before rounding.
    return {getRed(color), getGreen(color), getBlue(color), GxMath::roundDecimal(getAlpha(color) / 255.0, 4)};
}

GxColorUtil::HSBA GxColorUtil::getHSBA(uint32_t color) {
    double r = getRed(color) / 255.0, g = getGreen(color) / 255.0, b = getBlue(color) / 255.0;
    double max = std::max(r, std::max(g, b));
    double min = std::min(r, std::min(g, b));
    double d = max - min;
    // Brightness is the largest channel; saturation, hue and alpha are filled in below.
    HSBA out{0, GxMath::roundDecimal(max, 4), 0, 0};
    double hue = 0;
    // Black keeps saturation and hue at 0.
    if (max != 0) {
        out.saturation = GxMath::roundDecimal(d / max, 4);
        if (out.saturation != 0) {
            double h;
            // The hue is counted from the largest channel: pure blue has b the maximum, r and g 0
            // and d 1, so h is 4 and the hue 240.
            if (r == max) h = (g - b) / d;
            else if (g == max) h = 2 + (b - r) / d;
            else h = 4 + (r - g) / d;
            hue = h * 60;
            // Red-led colours with more blue than green come out negative and are brought up into
            // 0..359.
            if (hue < 0) hue += 360;
        }
    }
    out.hue = toInt32(hue);
    out.alpha = GxMath::roundDecimal(getAlpha(color) / 255.0, 4);
    return out;
}

uint32_t GxColorUtil::getRandomColor(int32_t min, int32_t max, int32_t alpha) {
    return GxRandom::color(min, max, alpha, false);
}

uint32_t GxColorUtil::getColor32(int32_t alpha, int32_t red, int32_t green, int32_t blue) {
    return packRaw(alpha, red, green, blue);
}

// The alpha byte is 0, so only the low 24 bits are set while channels stay within 0..255.
uint32_t GxColorUtil::getColor24(int32_t red, int32_t green, int32_t blue) { return packRaw(0, red, green, blue); }

std::vector<uint32_t> GxColorUtil::getHSVColorWheel(int32_t alpha) {
    std::vector<uint32_t> wheel;
    wheel.reserve(360);
    // One entry per whole degree 0..359, at full saturation and value.
    for (int i = 0; i < 360; ++i) wheel.push_back(HSVtoARGB(i, 1, 1, alpha));
    return wheel;
}

uint32_t GxColorUtil::getComplementHarmony(uint32_t color) {
    // The complement is always rebuilt at full saturation and value with alpha 255, whatever the
    // input's.
    int32_t h = toInt32(RGBtoHSV(color).hue);
    return HSVtoARGB(GxMath::wrapValue(h, 180, 359), 1, 1);
}

GxColorUtil::Harmony6 GxColorUtil::getAnalogousHarmony(uint32_t color, int32_t threshold) {
    int32_t h = toInt32(RGBtoHSV(color).hue);
    // The warmer hue is wrapValue with a step of 359 minus threshold, the colder one with
    // threshold itself.
    int32_t warmer = GxMath::wrapValue(h, 359 - threshold, 359);
    int32_t colder = GxMath::wrapValue(h, threshold, 359);
    return {color, HSVtoARGB(warmer, 1, 1), HSVtoARGB(colder, 1, 1), h, warmer, colder};
}

GxColorUtil::Harmony6 GxColorUtil::getSplitComplementHarmony(uint32_t color, int32_t threshold) {
    HSV hsv = RGBtoHSV(color);
    int32_t h = toInt32(hsv.hue);
    // Both split hues take their steps, opposite less and plus threshold, from h, and keep
    // RGBtoHSV's saturation with its value field, which equals its lightness.
    int32_t opposite = GxMath::wrapValue(h, 180, 359);
    int32_t warmer = GxMath::wrapValue(h, opposite - threshold, 359);
    int32_t colder = GxMath::wrapValue(h, opposite + threshold, 359);
    return {color, HSVtoARGB(warmer, hsv.saturation, hsv.value), HSVtoARGB(colder, hsv.saturation, hsv.value), h,
            warmer, colder};
}

GxColorUtil::Harmony3 GxColorUtil::getTriadicHarmony(uint32_t color) {
    int32_t h = toInt32(RGBtoHSV(color).hue);
    int32_t first = GxMath::wrapValue(h, 120, 359);
    // The second hue is stepped from the first, two 120-degree steps from the original.
    int32_t second = GxMath::wrapValue(first, 120, 359);
    return {color, HSVtoARGB(first, 1, 1), HSVtoARGB(second, 1, 1)};
}

std::string GxColorUtil::getColorInfo(uint32_t color) {
    ARGB argb = getARGB(color);
    HSV hsv = RGBtoHSV(color);
    std::string s = ARGBtoHexString(color);
    s += "\nAlpha: " + numberToString(argb.alpha) + " Red: " + intToString(argb.red) +
         " Green: " + intToString(argb.green) + " Blue: " + intToString(argb.blue);
    s += "\nHue: " + numberToString(hsv.hue) + " Saturation: " + numberToString(hsv.saturation) +
         " Lightnes: " + numberToString(hsv.lightness);
    return s;
}

// The alpha pair shows the alpha byte, like the three colour pairs.
std::string GxColorUtil::ARGBtoHexString(uint32_t color) {
    // Eight hex digits, alpha first, two per byte.
    return "0x" + colorToHexString(getAlpha(color)) + colorToHexString(getRed(color)) +
           colorToHexString(getGreen(color)) + colorToHexString(getBlue(color));
}

std::string GxColorUtil::ARGBtoWebString(uint32_t color) {
    // The alpha byte is left out of the web form.
    return "#" + colorToHexString(getRed(color)) + colorToHexString(getGreen(color)) +
           colorToHexString(getBlue(color));
}

// Two hex digits for 0..255: 171 gives a low digit of 11 and a high one of 10, "AB". A digit
// outside 0..15 is left out, so 256 gives only "0".
std::string GxColorUtil::colorToHexString(int32_t value) {
    static const char digits[] = "0123456789ABCDEF";
    int32_t r = value % 16;
    int32_t hi = toInt32((static_cast<double>(value) - r) / 16);
    std::string s;
    if (hi >= 0 && hi < 16) s += digits[hi];
    if (r >= 0 && r < 16) s += digits[r];
    return s;
}

uint32_t GxColorUtil::HSVtoARGB(double h, double s, double v, int32_t alpha) {
    int32_t r, g, b;
    // Unlike makeFromHSBA, an out-of-range hue, 360 included, gives 0 with the alpha dropped as
    // well.
    if (!hsvChannels(h, s, v, r, g, b)) return 0;
    return packRaw(alpha, r, g, b);
}

GxColorUtil::HSV GxColorUtil::RGBtoHSV(uint32_t color) {
    // Works the HSL way: lightness is the midpoint of the largest and smallest channels.
    double R = getRed(color) / 255.0, G = getGreen(color) / 255.0, B = getBlue(color) / 255.0;
    double max = std::max(R, std::max(G, B));
    double min = std::min(R, std::min(G, B));
    double d = max - min;
    double L = (min + max) * 0.5;
    double sat = 0, H = 0;
    if (d != 0) {
        // Pure red has d 1 and L 0.5, so it uses the second form: 1 / (2 - 1 - 0) = 1.
        sat = L < 0.5 ? d / (min + max) : d / (2 - max - min);
        // k measures a channel's distance from the maximum; for pure red green and blue are equal,
        // so H is 0.
        auto k = [&](double c) { return ((max - c) / 6 + d * 0.5) / d; };
        if (R == max) H = k(B) - k(G);
        else if (G == max) H = 1.0 / 3 + k(R) - k(B);
        else if (B == max) H = 2.0 / 3 + k(G) - k(R);
        // Brings H back into 0..1 after the sextant offsets.
        if (H < 0) H += 1;
        if (H > 1) H -= 1;
    }
    // Rounded to the nearest degree; an H just under 1 gives 360.
    double hue = toInt32(std::floor(H * 360 + 0.5));
    // Both lightness and value hold L.
    return {hue, sat, L, L};
}

uint32_t GxColorUtil::interpolateColor(uint32_t color1, uint32_t color2, int32_t steps, int32_t currentStep,
                                       int32_t alpha) {
    // Each channel moves from a toward b by (b - a) times currentStep over steps, the product
    // worked in int32 by subWrap and mulWrap: 0 to 255 at step 5 of 10 gives 1275 / 10.
    auto mix = [&](int32_t a, int32_t b) {
        int32_t diff = mulWrap(subWrap(b, a), currentStep);
        return toInt32(a + static_cast<double>(diff) / steps);
    };
    return packRaw(alpha, mix(getRed(color1), getRed(color2)), mix(getGreen(color1), getGreen(color2)),
                   mix(getBlue(color1), getBlue(color2)));
}

uint32_t GxColorUtil::interpolateColorWithRGB(uint32_t color, int32_t r2, int32_t g2, int32_t b2, int32_t steps,
                                              int32_t currentStep) {
    auto mix = [&](int32_t start, int32_t target) {
        // The difference here is plain int arithmetic, widened to double before multiplying; the
        // result's alpha byte is always 0.
        return toInt32(start + static_cast<double>(target - start) * currentStep / steps);
    };
    return packRaw(0, mix(getRed(color), r2), mix(getGreen(color), g2), mix(getBlue(color), b2));
}

uint32_t GxColorUtil::interpolateRGB(int32_t r1, int32_t g1, int32_t b1, int32_t r2, int32_t g2, int32_t b2,
                                     int32_t steps, int32_t currentStep) {
    auto mix = [&](int32_t first, int32_t second) {
        // The product is divided before first is added; alpha is again 0.
        int32_t prod = mulWrap(subWrap(second, first), currentStep);
        return toInt32(static_cast<double>(prod) / steps + first);
    };
    return packRaw(0, mix(r1, r2), mix(g1, g2), mix(b1, b2));
}

uint32_t GxColorUtil::darken(uint32_t color, double factor) {
    // Each channel is scaled by 1 - factor: 200 at 0.2 gives 160; the alpha goes back in as a
    // fraction.
    auto ch = [&](int32_t c) { return toInt32((1 - factor) * c); };
    return makeFromARGB(getAlpha(color) / 255.0, ch(getRed(color)), ch(getGreen(color)), ch(getBlue(color)));
}

uint32_t GxColorUtil::brighten(uint32_t color, double factor) {
    // Each channel closes that share of its gap to 255: 100 at 0.2 becomes 100 + 31.
    auto ch = [&](int32_t c) { return c + toInt32(factor * (255 - c)); };
    return makeFromARGB(getAlpha(color) / 255.0, ch(getRed(color)), ch(getGreen(color)), ch(getBlue(color)));
}

} // namespace gx
