/*
 * Checks number and text helpers: numberToString prints doubles in the shortest form of up to
 * fifteen significant digits, toInt32 truncates toward zero and then wraps modulo 2^32 with NaN
 * giving 0, and the UTF-8 helpers count, slice, encode and decode by code point.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gx/util/GxNumber.h"
#include "gx/util/GxUtf8.h"

using namespace gx;

TEST(NumberText, DoublesUseShortestFifteenDigitForm) {
    struct Case { double v; const char* text; };
    const Case cases[] = {
        {5.0, "5"}, {-3.0, "-3"}, {0.5, "0.5"}, {0.016, "0.016"}, {1.0 / 3.0, "0.333333333333333"},
        {0.1 + 0.2, "0.3"}, {123456789012345.0, "123456789012345"}, {-0.0, "0"}, {1e21, "1e+21"},
    };
    for (const auto& c : cases) EXPECT_EQ(numberToString(c.v), c.text) << c.v;
}

TEST(NumberText, Int32TruncatesTowardZeroAndWraps) {
    struct Case { double v; int32_t want; };
    const Case cases[] = {
        {1.9, 1}, {-1.9, -1}, {2147483647.0, 2147483647}, {2147483648.0, -2147483648},
        {4294967297.0, 1}, {-2147483649.0, 2147483647}, {std::nan(""), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(toInt32(c.v), c.want) << c.v;
}

TEST(Utf8, CountsAndCutsCodePoints) {
    const std::string s = "aメリークリスマスb";
    // One ASCII letter at each end around eight three-byte katakana makes 10 code points.
    EXPECT_EQ(utf8Length(s), 10u);
    EXPECT_EQ(utf8Substr(s, 1, 3), "メリー");
    EXPECT_EQ(utf8Substr(s, 9), "b");
    // A start past the end gives an empty string.
    EXPECT_EQ(utf8Substr(s, 20), "");
    EXPECT_EQ(utf8Encode(0x30E1), "メ");
    EXPECT_EQ(utf8Decode("メb"), (std::vector<uint32_t>{0x30E1, 'b'}));
}
