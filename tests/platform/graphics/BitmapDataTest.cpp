/*
 * Checks BitmapData: creation, fills, bounds-checked pixel access, the version counter that
 * changes on writes, copyPixels, clone and dispose, colour transforms, byte export, PNG round
 * trips and drawing through a matrix. The last test serves one PNG through a registered
 * AssetLibrary to check that BitmapAssets caches pictures.
 */
#include <gtest/gtest.h>

#include "platform/graphics/BitmapData.h"
#include "platform/system/PlatformError.h"

using platform::BitmapData;
using platform::Rectangle;

TEST(BitmapData, CreateFillAndPixelAccessStayInside) {
    BitmapData opaque(3, 2, false, 0x00123456);
    // A bitmap made without transparency stores alpha as FF whatever the fill colour says.
    EXPECT_EQ(opaque.getPixel32(2, 1), 0xFF123456u); // no transparency: alpha forced
    BitmapData b(4, 4, true, 0x80FF0000);
    EXPECT_EQ(b.getPixel32(0, 0), 0x80FF0000u);
    b.setPixel32(1, 1, 0x11223344);
    EXPECT_EQ(b.getPixel32(1, 1), 0x11223344u);
    EXPECT_EQ(b.getPixel(1, 1), 0x223344u);
    uint64_t v = b.version();
    // Writes outside the bitmap are refused without bumping the version, and reads outside it
    // return 0.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 4}}) {
        b.setPixel32(x, y, 0xFFFFFFFF); // refused, not written
        EXPECT_EQ(b.getPixel32(x, y), 0u);
    }
    EXPECT_EQ(b.version(), v);
    // The 10 x 10 rectangle from (2,2) is clipped to columns and rows 2..3 of the 4 x 4 bitmap.
    b.fillRect(Rectangle(2, 2, 10, 10), 0xFF00FF00); // clipped to the bitmap
    EXPECT_EQ(b.getPixel32(3, 3), 0xFF00FF00u);
    EXPECT_EQ(b.getPixel32(1, 2), 0x80FF0000u);
    EXPECT_GT(b.version(), v);
    EXPECT_THROW(BitmapData(-1, 5), platform::Error);
}

TEST(BitmapData, CopyPixelsReplacesOrMergesAndClips) {
    BitmapData src(2, 2, true, 0x80FF0000);
    BitmapData dst(3, 3, true, 0xFF0000FF);
    // A plain copy replaces alpha too. Only source (0,0) lands inside, at (2,2), as the exact
    // half-transparent red.
    dst.copyPixels(src, Rectangle(0, 0, 2, 2), platform::Point(2, 2));
    EXPECT_EQ(dst.getPixel32(2, 2), 0x80FF0000u);
    EXPECT_EQ(dst.getPixel32(1, 1), 0xFF0000FFu);
    // With merging on, only source (1,1) lands inside, at (0,0). Half-alpha red over opaque blue
    // gives alpha FF, red about 128 and blue about 127.
    dst.copyPixels(src, Rectangle(0, 0, 2, 2), platform::Point(-1, -1), nullptr, nullptr, true);
    uint32_t merged = dst.getPixel32(0, 0);
    EXPECT_EQ(merged >> 24, 0xFFu);
    EXPECT_NEAR(int(merged >> 16 & 0xFF), 128, 1);
    EXPECT_NEAR(int(merged & 0xFF), 127, 1);
    EXPECT_EQ(dst.getPixel32(1, 1), 0xFF0000FFu);

    BitmapData self(4, 1, true, 0);
    for (int x = 0; x < 4; ++x) self.setPixel32(x, 0, 0xFF000000u + x);
    // The copy acts as if the source were read first: values 0, 1, 2 shift to x = 1, 2, 3, so
    // (3,0) holds 2 and (1,0) holds 0.
    self.copyPixels(self, Rectangle(0, 0, 3, 1), platform::Point(1, 0)); // overlapping copy
    EXPECT_EQ(self.getPixel32(3, 0), 0xFF000002u);
    EXPECT_EQ(self.getPixel32(1, 0), 0xFF000000u);
}

TEST(BitmapData, CloneDisposeTransformAndBytes) {
    BitmapData b(2, 1, true, 0xFF804020);
    auto copy = b.clone();
    b.setPixel32(0, 0, 0);
    EXPECT_EQ(copy->getPixel32(0, 0), 0xFF804020u);
    // The red multiplier 0.5 turns 0x80 into 0x40, and the blue offset of 10 turns 0x20 into 0x2A.
    copy->colorTransform(copy->rect(), platform::ColorTransform(0.5, 1, 1, 1, 0, 0, 10, 0));
    EXPECT_EQ(copy->getPixel32(1, 0), 0xFF40402Au);
    // The request rectangle is clipped to the bitmap, leaving one pixel returned as A, R, G, B
    // bytes.
    EXPECT_EQ(copy->getPixels(Rectangle(1, 0, 5, 5)), (std::vector<uint8_t>{0xFF, 0x40, 0x40, 0x2A}));
    copy->dispose();
    EXPECT_EQ(copy->width(), 0);
    EXPECT_EQ(copy->getPixel32(0, 0), 0u);
}

// Encoding and decoding keep half-transparent pixels exact. A file cut to half its length throws
// an error whose text includes the name passed in.
TEST(BitmapData, PngRoundTripAndDamagedData) {
    BitmapData b(3, 2, true, 0);
    b.setPixel32(0, 0, 0xFFFF0000);
    b.setPixel32(2, 1, 0x80102030);
    auto bytes = b.encodePNG();
    auto back = BitmapData::fromPNG(bytes, "roundtrip");
    ASSERT_EQ(back->width(), 3);
    ASSERT_EQ(back->height(), 2);
    EXPECT_EQ(back->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(back->getPixel32(2, 1), 0x80102030u);
    bytes.resize(bytes.size() / 2);
    try {
        BitmapData::fromPNG(bytes, "img/broken.png");
        FAIL() << "damaged picture accepted";
    } catch (const platform::Error& e) {
        EXPECT_NE(std::string(e.what()).find("img/broken.png"), std::string::npos);
    }
}

TEST(BitmapData, DrawThroughMatrixWithoutSmoothing) {
    BitmapData src(2, 1, true, 0xFFFF0000);
    src.setPixel32(1, 0, 0xFF00FF00);
    BitmapData dst(4, 2, true, 0);
    platform::Matrix m;
    m.scale(2, 2);
    dst.draw(src, &m);
    // Scaling by 2 without smoothing turns each source pixel into a 2 x 2 block: red fills columns
    // 0..1 and green fills columns 2..3.
    EXPECT_EQ(dst.getPixel32(1, 1), 0xFFFF0000u);
    EXPECT_EQ(dst.getPixel32(2, 0), 0xFF00FF00u);
    EXPECT_EQ(dst.getPixel32(3, 1), 0xFF00FF00u);
}

#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/assets/BitmapAssets.h"

// The library answers only "pic.png", with an encoded 2 x 3 green picture, and is registered under
// the name "default".
TEST(BitmapAssets, PicturesFromTheAssetRegistryWithOrWithoutTheCache) {
    struct OnePicture : platform::AssetLibrary {
        std::vector<uint8_t> png = BitmapData(2, 3, true, 0xFF00FF00).encodePNG();
        bool exists(const std::string& id) const override { return id == "pic.png"; }
        std::optional<std::vector<uint8_t>> getBytes(const std::string& id) override {
            if (id != "pic.png") return std::nullopt;
            return png;
        }
    };
    platform::Assets::registerLibrary("default", std::make_shared<OnePicture>());
    auto a = platform::BitmapAssets::getBitmapData("pic.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->height(), 3);
    // The second call returns the cached object.
    EXPECT_EQ(platform::BitmapAssets::getBitmapData("pic.png"), a);
    // Passing false skips the cache and gives a new object.
    EXPECT_NE(platform::BitmapAssets::getBitmapData("pic.png", false), a);
    platform::BitmapAssets::removeBitmapData("pic.png");
    EXPECT_NE(platform::BitmapAssets::getBitmapData("pic.png"), a);
    EXPECT_FALSE(platform::BitmapAssets::getBitmapData("missing.png"));
    // Clearing the cache and removing the library stop this test's picture from reaching later
    // tests through the shared registry.
    platform::BitmapAssets::clearCache();
    platform::Assets::unregisterLibrary("default");
}
