#include "platform/BitmapData.h"
#include "platform/PlatformError.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

using platform::BitmapData;

namespace {

// A PNG written by the library's own encoder, with the chunks a case needs.
struct PngSpec {
    uint32_t width = 1, height = 1;
    int depth = 8;
    int colorType = PNG_COLOR_TYPE_RGB;
    bool interlaced = false;
    double gamma = 0;  // file gamma to store; 0: no gAMA chunk
    std::vector<png_color> palette;
    std::vector<uint8_t> paletteAlpha;
    std::vector<uint8_t> samples;  // rows of big-endian samples, packed
};

void appendBytes(png_structp png, png_bytep data, size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

std::vector<uint8_t> encode(const PngSpec& s) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "fixture could not be written";
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, s.width, s.height, s.depth, s.colorType,
                 s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (s.gamma > 0) png_set_gAMA(png, info, s.gamma);
    if (!s.palette.empty()) png_set_PLTE(png, info, s.palette.data(), int(s.palette.size()));
    if (!s.paletteAlpha.empty())
        png_set_tRNS(png, info, s.paletteAlpha.data(), int(s.paletteAlpha.size()), nullptr);
    png_write_info(png, info);
    size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<png_bytep> rows(s.height);
    std::vector<uint8_t> samples = s.samples;
    for (uint32_t y = 0; y < s.height; ++y) rows[y] = samples.data() + y * rowBytes;
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A file made chunk by chunk, for damaged headers.
struct RawPng {
    static constexpr uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> bytes{std::begin(signature), std::end(signature)};
    static void put32(std::vector<uint8_t>& v, uint32_t x) {
        for (int s = 24; s >= 0; s -= 8) v.push_back(uint8_t(x >> s));
    }
    RawPng& chunk(const char* type, const std::vector<uint8_t>& body, uint32_t claimedLength = 0xFFFFFFFF) {
        put32(bytes, claimedLength == 0xFFFFFFFF ? uint32_t(body.size()) : claimedLength);
        std::vector<uint8_t> typed(type, type + 4);
        typed.insert(typed.end(), body.begin(), body.end());
        bytes.insert(bytes.end(), typed.begin(), typed.end());
        put32(bytes, uint32_t(crc32(0, typed.data(), uInt(typed.size()))));
        return *this;
    }
    RawPng& header(uint32_t w, uint32_t h, uint8_t depth = 8, uint8_t colorType = 6) {
        std::vector<uint8_t> b;
        put32(b, w);
        put32(b, h);
        b.insert(b.end(), {depth, colorType, 0, 0, 0});
        return chunk("IHDR", b);
    }
};

std::string decodeError(const std::vector<uint8_t>& bytes) {
    try {
        BitmapData::fromPNG(bytes, "pic.png");
    } catch (const platform::Error& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(PngDecode, PixelsComeBackWithTheValuesTheFileStores) {
    struct Case {
        const char* what;
        PngSpec spec;
        std::vector<uint32_t> expected;
    };
    PngSpec gamma;  // a gAMA chunk is no reason to change the samples
    gamma.width = 2;
    gamma.gamma = 1.0;
    gamma.samples = {100, 100, 100, 10, 200, 30};

    PngSpec grey16;  // 16-bit grey without colour information: scaled, not treated as linear
    grey16.width = 4;
    grey16.depth = 16;
    grey16.colorType = PNG_COLOR_TYPE_GRAY;
    grey16.samples = {0x00, 0x00, 0x80, 0x80, 0x12, 0x34, 0xFF, 0xFF};

    PngSpec rgba16;
    rgba16.depth = 16;
    rgba16.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    rgba16.samples = {0x40, 0x40, 0x80, 0x80, 0xC0, 0xC0, 0x80, 0x80};

    PngSpec interlaced;  // every pass of the interlace fills its own pixels
    interlaced.width = 5;
    interlaced.height = 5;
    interlaced.interlaced = true;
    std::vector<uint32_t> grid;
    for (int i = 0; i < 25; ++i) {
        interlaced.samples.insert(interlaced.samples.end(), {uint8_t(i * 10), uint8_t(255 - i), uint8_t(i)});
        grid.push_back(0xFF000000u | uint32_t(i * 10) << 16 | uint32_t(255 - i) << 8 | uint32_t(i));
    }

    PngSpec palette;  // palette with a transparency chunk: straight alpha
    palette.width = 3;
    palette.colorType = PNG_COLOR_TYPE_PALETTE;
    palette.palette = {{200, 100, 50}, {0, 0, 255}, {9, 8, 7}};
    palette.paletteAlpha = {0x80, 0x00};
    palette.samples = {0, 1, 2};

    const Case cases[] = {
        {"gamma", gamma, {0xFF646464u, 0xFF0AC81Eu}},
        {"16-bit grey", grey16, {0xFF000000u, 0xFF808080u, 0xFF121212u, 0xFFFFFFFFu}},
        {"16-bit rgba", rgba16, {0x804080C0u}},
        {"interlaced", interlaced, grid},
        {"palette", palette, {0x80C86432u, 0x000000FFu, 0xFF090807u}},
    };
    for (const Case& c : cases) {
        auto bmp = BitmapData::fromPNG(encode(c.spec), c.what);
        ASSERT_EQ(bmp->width(), int(c.spec.width)) << c.what;
        ASSERT_EQ(bmp->height(), int(c.spec.height)) << c.what;
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(bmp->getPixel32(int(i % c.spec.width), int(i / c.spec.width)), c.expected[i])
                << c.what << " pixel " << i;
    }
}

// Damaged files fail at once, before memory in proportion to what they
// claim is taken.
TEST(PngDecode, DamagedFilesFailFastWithoutTrustingTheirSizes) {
    // A text chunk claiming 2 GB in a file of a few dozen bytes.
    RawPng hugeText;
    hugeText.header(1, 1).chunk("tEXt", {'a', 0, 'b'}, 0x7FFFFFF0u);
    std::string err = decodeError(hugeText.bytes);
    EXPECT_NE(err.find("tEXt"), std::string::npos) << err;
    EXPECT_NE(err.find("pic.png"), std::string::npos) << err;

    // 8192 x 8192 declared, a few bytes of image data present.
    RawPng bigPicture;
    bigPicture.header(8192, 8192).chunk("IDAT", {0x78, 0x9C, 0x63, 0x00, 0x00}).chunk("IEND", {});
    err = decodeError(bigPicture.bytes);
    EXPECT_NE(err.find("too short"), std::string::npos) << err;

    struct Case { const char* what; std::vector<uint8_t> bytes; const char* says; };
    RawPng noHeader;
    noHeader.chunk("IEND", {});
    RawPng empty;
    empty.header(0, 5);
    RawPng huge;
    huge.header(100000, 1);
    const Case cases[] = {
        {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, "not a PNG"},
        {"no header", noHeader.bytes, "header"},
        {"no pixels", empty.bytes, "no pixels"},
        {"too wide", huge.bytes, "too large"},
    };
    for (const Case& c : cases) {
        err = decodeError(c.bytes);
        EXPECT_NE(err.find(c.says), std::string::npos) << c.what << ": " << err;
    }
}

// Any one bit flipped in a picture either still decodes or is reported as a
// damaged picture naming it, never as a lack of memory.
TEST(PngDecode, EveryFlippedBitIsADamagedPictureNamingIt) {
    PngSpec spec;
    spec.width = 12;
    spec.height = 9;
    spec.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    for (uint32_t i = 0; i < spec.width * spec.height * 4; ++i) spec.samples.push_back(uint8_t(i * 37 + i / 7));
    const std::vector<uint8_t> good = encode(spec);
    ASSERT_FALSE(good.empty());
    ASSERT_EQ(decodeError(good), "");
    int refused = 0;
    std::string wrong;  // one line for each message of another form
    for (size_t bit = 0; bit < good.size() * 8; ++bit) {
        std::vector<uint8_t> bytes = good;
        bytes[bit / 8] ^= uint8_t(1u << (bit % 8));
        const std::string err = decodeError(bytes);
        if (err.empty()) continue;
        ++refused;
        // A flipped size bit may ask for more than any picture may have.
        if (err.rfind("Picture too large: pic.png", 0) == 0) continue;
        if (err.rfind("Could not decode picture pic.png: the picture is damaged (", 0) != 0 ||
            err.find("memory") != std::string::npos)
            wrong += "bit " + std::to_string(bit) + ": " + err + "\n";
    }
    EXPECT_GT(refused, 0);
    EXPECT_EQ(wrong, "");
}
