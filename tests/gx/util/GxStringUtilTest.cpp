/*
 * Checks the GxStringUtil helpers against fixed expected strings. It covers time, money and byte
 * formatting, HTML wrapping, domain extraction and number-list parsing. It also covers CSV built
 * from arrays, bitmaps and registered image classes, debug strings from pooled label/value pairs,
 * and class-name comparison.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gx/util/GxStringUtil.h"

using namespace gx;

TEST(GxStringUtil, Formatting) {
    // Each row pairs a call result with its wanted text, and every row is compared, so one bad row
    // does not hide the others. The rows fix these rules: ticks are shown as the distance in
    // either order (0 to 1500 and 2000 to 500 both give 1.5s), minutes do not roll into hours
    // (3600 gives 60:00), hundredths and cents are cut rather than rounded (3599.999 gives
    // 59:59.99), and bytes step by 1024 up to PB (1536 gives 1.5kB).
    struct { std::string got, want; } cases[] = {
        {GxStringUtil::formatTicks(0, 1500), "1.5s"},
        {GxStringUtil::formatTicks(2000, 500), "1.5s"},
        {GxStringUtil::formatTicks(0, 2000), "2s"},
        {GxStringUtil::formatTime(125.5), "2:05"},
        {GxStringUtil::formatTime(125.5, true), "2:05.50"},
        {GxStringUtil::formatTime(3599.999, true), "59:59.99"},
        {GxStringUtil::formatTime(3600), "60:00"},
        {GxStringUtil::formatTime(1.07, true), "0:01.07"},
        {GxStringUtil::formatMoney(123456.789), "123,456.78"},
        {GxStringUtil::formatMoney(1000), "1,000.00"},
        {GxStringUtil::formatMoney(1234.5, true, false), "1.234,50"},
        {GxStringUtil::formatMoney(1.05), "1.05"},
        {GxStringUtil::formatMoney(0.29), ".28"},
        {GxStringUtil::formatMoney(0, false), ""},
        {GxStringUtil::formatBytes(1023), "1023Bytes"},
        {GxStringUtil::formatBytes(1536), "1.5kB"},
        {GxStringUtil::formatBytes(123456789), "117.74MB"},
        {GxStringUtil::formatBytes(123456789, 1), "117.7MB"},
        {GxStringUtil::formatBytes(1e20), "88817.84PB"},
        {GxStringUtil::htmlFormat("t", 12, "FFFFFF", true, true, true),
         "<u><i><b><font size='12' color='#FFFFFF'>t</font></b></i></u>"},
        {GxStringUtil::getDomain("http://www.sub.example.com:8080/x"), "example.com"},
        {GxStringUtil::getDomain("http://localhost/x"), "localhost"},
        {GxStringUtil::getDomain("http://example.com"), "http"},
        {GxStringUtil::filterDigits("a1b22c"), "122"},
        {GxStringUtil::arrayToCSV({1, 0, 1, 1, 5}, 2), "1, 0\n1, 1"},
        {GxStringUtil::arrayToCSV({1, 0, 1, 1, 5}, 2, true), "0, 1\n0, 0"},
        {GxStringUtil::arrayToCSV({1, 2}, 0), ""},
    };
    for (auto& c : cases) EXPECT_EQ(c.got, c.want);
    // DebugValue is built from plain ints here, and a null list pointer formats as an empty
    // string.
    std::vector<DebugValue> list{1, 2, 3};
    EXPECT_EQ(GxStringUtil::formatArray(&list), "1, 2, 3");
    EXPECT_EQ(GxStringUtil::formatArray(nullptr), "");
}

TEST(GxStringUtil, ParsingNumberLists) {
    // Hex needs the 0x prefix, spaces are skipped, an unparseable item gives 0 and "-7z" keeps its
    // leading -7, while empty input gives no value at all rather than an empty vector.
    EXPECT_EQ(*GxStringUtil::toIntArray("1,0x1F,x, -7z"), (std::vector<int32_t>{1, 31, 0, -7}));
    EXPECT_FALSE(GxStringUtil::toIntArray("").has_value());
    // Both "inf" and junk come back as NaN, while exponents such as -2e2 are accepted.
    auto f = *GxStringUtil::toFloatArray("1.5, -2e2,inf,x");
    EXPECT_EQ(f[0], 1.5);
    EXPECT_EQ(f[1], -200);
    EXPECT_TRUE(std::isnan(f[2]));
    EXPECT_TRUE(std::isnan(f[3]));
}

TEST(GxStringUtil, DebugStringReturnsPairsToPool) {
    // The pool is emptied first, so the final length counts only the two weak pairs that
    // getDebugString hands back.
    LabelValuePair::_pool().clear();
    EXPECT_EQ(GxStringUtil::getDebugString({}), ")");
    // Numbers print with three decimals, rounded: 1.23456 gives 1.235.
    EXPECT_EQ(GxStringUtil::getDebugString({LabelValuePair::weak("x", 1.23456), LabelValuePair::weak("visible", true)}),
              "(x: 1.235 | visible: true)");
    EXPECT_EQ(LabelValuePair::_pool().length(), 2);
}

TEST(GxStringUtil, ClassNames) {
    struct Foo {};
    GxStringUtil s;
    // Two objects of the same type match, while a local struct does not.
    EXPECT_TRUE(GxStringUtil::sameClassName(s, GxStringUtil()));
    EXPECT_FALSE(GxStringUtil::sameClassName(s, Foo()));
    // The C++ qualified name comes back with dots in place of "::".
    EXPECT_EQ(GxStringUtil::className(typeid(GxStringUtil)), "gx.GxStringUtil");
}

#include "platform/graphics/BitmapData.h"

TEST(GxStringUtil, BitmapToCsv) {
    platform::BitmapData b(2, 2, true, 0xFFFFFFFF);
    b.setPixel32(0, 0, 0x00000000); // transparent black counts as black
    b.setPixel32(1, 1, 0xFF000000);
    EXPECT_EQ(GxStringUtil::bitmapToCSV(b), "1, 0\n0, 1");
    EXPECT_EQ(GxStringUtil::bitmapToCSV(b, true), "0, 1\n1, 0");
    // Colours are matched without alpha: opaque white finds index 0 and both black pixels find
    // index 1.
    std::vector<int32_t> map{0xFFFFFF, 0};
    EXPECT_EQ(GxStringUtil::bitmapToCSV(b, false, 1, &map), "1, 0\n0, 1");
    std::vector<int32_t> whiteOnly{0xFFFFFF};
    // A pixel whose colour is not in the map is written as -1.
    EXPECT_EQ(GxStringUtil::bitmapToCSV(b, false, 1, &whiteOnly), "-1, 0\n0, -1");
    // Scaling draws over a white bitmap, so the transparent pixel turns white.
    EXPECT_EQ(GxStringUtil::bitmapToCSV(b, false, 2), "0, 0, 0, 0\n0, 0, 0, 0\n0, 0, 1, 1\n0, 0, 1, 1");
}

#include "gx/GxError.h"
#include "platform/assets/BitmapAssets.h"

TEST(GxStringUtil, ImageToCsvByClassOrMissingId) {
    // The factory builds a 2 x 1 bitmap that is black then white, so the class converts to "1, 0".
    auto cls = platform::BitmapAssets::registerClass("test.Checker", [](int32_t, int32_t) {
        auto b = std::make_shared<platform::BitmapData>(2, 1, true, 0xFF000000);
        b->setPixel32(1, 0, 0xFFFFFFFF);
        return b;
    });
    EXPECT_EQ(GxStringUtil::imageToCSV(cls), "1, 0");
    EXPECT_EQ(GxStringUtil::imageToCSV(cls, true), "0, 1");
    EXPECT_THROW(GxStringUtil::imageToCSV(std::string("no/such.png")), gx::Error);
}
