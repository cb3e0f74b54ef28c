/*
 * Declares the static colour functions over 0xAARRGGBB values with the structs they return:
 * channels split out as ints, hues in degrees, and saturation, brightness, lightness and most
 * alphas as fractions. Single channels are read by shifting and masking the packed value.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gx {

// Static colour operations over 32-bit ARGB values (0xAARRGGBB). Where an
// alpha is a double, above 1 means 0..255 and 1 or less a fraction.
class GxColorUtil {
public:
    // Alpha here is a fraction of 255, rounded.
    struct ARGB { int32_t red, green, blue; double alpha; };
    // Brightness is listed before saturation, so brace lists fill it second.
    struct HSBA { int32_t hue; double brightness, saturation, alpha; };
    // As filled by RGBtoHSV, lightness and value are the same number.
    struct HSV { double hue, saturation, lightness, value; };
    struct Harmony3 { uint32_t color1, color2, color3; };
    // The three hues in whole degrees, one per colour, the first the input's.
    struct Harmony6 { uint32_t color1, color2, color3; int32_t hue1, hue2, hue3; };

    static uint32_t makeFromARGB(double alpha, int32_t red, int32_t green, int32_t blue);
    static uint32_t makeFromHSBA(double hue, double saturation, double brightness, double alpha = 1);
    static ARGB getARGB(uint32_t color);
    static HSBA getHSBA(uint32_t color);
    // Shifting by 24 leaves only the alpha byte, so no mask is needed.
    static int32_t getAlpha(uint32_t color) { return static_cast<int32_t>(color >> 24); }
    static double getAlphaFloat(uint32_t color) { return getAlpha(color) / 255.0; }
    static int32_t getRed(uint32_t color) { return static_cast<int32_t>((color >> 16) & 0xFF); }
    static int32_t getGreen(uint32_t color) { return static_cast<int32_t>((color >> 8) & 0xFF); }
    static int32_t getBlue(uint32_t color) { return static_cast<int32_t>(color & 0xFF); }
    static uint32_t getRandomColor(int32_t min = 0, int32_t max = 255, int32_t alpha = 255);
    // Channels are not masked: values outside 0..255 spill into the next byte.
    static uint32_t getColor32(int32_t alpha, int32_t red, int32_t green, int32_t blue);
    static uint32_t getColor24(int32_t red, int32_t green, int32_t blue);
    static std::vector<uint32_t> getHSVColorWheel(int32_t alpha = 255);
    static uint32_t getComplementHarmony(uint32_t color);
    static Harmony6 getAnalogousHarmony(uint32_t color, int32_t threshold = 30);
    static Harmony6 getSplitComplementHarmony(uint32_t color, int32_t threshold = 30);
    static Harmony3 getTriadicHarmony(uint32_t color);
    static std::string getColorInfo(uint32_t color);
    static std::string ARGBtoHexString(uint32_t color);
    static std::string ARGBtoWebString(uint32_t color);
    static std::string colorToHexString(int32_t value);
    // h in degrees below 360; s and v as fractions 0..1.
    static uint32_t HSVtoARGB(double h, double s, double v, int32_t alpha = 255);
    static HSV RGBtoHSV(uint32_t color);
    // Clears the alpha byte and keeps red, green and blue.
    static uint32_t ARGBtoRGB(uint32_t color) { return color & 0xFFFFFF; }
    // currentStep 0 gives color1's channels and currentStep equal to steps color2's; steps is the
    // divisor, so it must not be 0.
    static uint32_t interpolateColor(uint32_t color1, uint32_t color2, int32_t steps, int32_t currentStep,
                                     int32_t alpha = 255);
    static uint32_t interpolateColorWithRGB(uint32_t color, int32_t r2, int32_t g2, int32_t b2, int32_t steps,
                                            int32_t currentStep);
    static uint32_t interpolateRGB(int32_t r1, int32_t g1, int32_t b1, int32_t r2, int32_t g2, int32_t b2,
                                   int32_t steps, int32_t currentStep);
    static uint32_t darken(uint32_t color, double factor = 0.2);
    static uint32_t brighten(uint32_t color, double factor = 0.2);
};

} // namespace gx
