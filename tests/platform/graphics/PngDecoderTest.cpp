#include "platform/graphics/BitmapData.h"
#include "platform/graphics/PngDecoder.h"
#include "platform/system/PlatformError.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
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
    RawPng& header(uint32_t w, uint32_t h, uint8_t depth = 8, uint8_t colorType = 6, uint8_t interlace = 0) {
        std::vector<uint8_t> b;
        put32(b, w);
        put32(b, h);
        b.insert(b.end(), {depth, colorType, 0, 0, interlace});
        return chunk("IHDR", b);
    }
    // A chunk's length and name, then only `present` zero bytes of what it
    // claims (no check value unless they reach it).
    RawPng& claim(const char* type, uint32_t length, size_t present) {
        put32(bytes, length);
        bytes.insert(bytes.end(), type, type + 4);
        bytes.insert(bytes.end(), present, 0);
        return *this;
    }
};

// The picture's chunks with `type` and `body` put right after the header.
std::vector<uint8_t> withChunkAfterHeader(const std::vector<uint8_t>& png, const char* type,
                                          const std::vector<uint8_t>& body) {
    RawPng extra;
    extra.chunk(type, body);
    std::vector<uint8_t> out(png.begin(), png.begin() + 33);
    out.insert(out.end(), extra.bytes.begin() + 8, extra.bytes.end());
    out.insert(out.end(), png.begin() + 33, png.end());
    return out;
}

// The image data of a file, its chunks joined.
std::vector<uint8_t> imageData(const std::vector<uint8_t>& png) {
    std::vector<uint8_t> out;
    for (size_t pos = 8; pos + 12 <= png.size();) {
        const uint32_t length =
            uint32_t(png[pos]) << 24 | uint32_t(png[pos + 1]) << 16 | uint32_t(png[pos + 2]) << 8 | png[pos + 3];
        if (std::memcmp(&png[pos + 4], "IDAT", 4) == 0)
            out.insert(out.end(), png.begin() + long(pos) + 8, png.begin() + long(pos + 8 + length));
        pos += 12 + size_t(length);
    }
    return out;
}

// `n` bytes of noise, the same on every run.
std::vector<uint8_t> noise(size_t n, uint32_t seed) {
    std::vector<uint8_t> out(n);
    for (auto& b : out) {
        seed = seed * 1664525u + 1013904223u;
        b = uint8_t(seed >> 24);
    }
    return out;
}

// The largest 1-bit picture with 8 KB of noise for image data: enough
// compressed bytes to pass for it, so only decoding finds it damaged.
std::vector<uint8_t> noisyLargestPicture(uint8_t interlace) {
    std::vector<uint8_t> garbage(compressBound(8141));
    uLongf garbageSize = uLongf(garbage.size());
    const std::vector<uint8_t> raw = noise(8141, 99);
    EXPECT_EQ(compress2(garbage.data(), &garbageSize, raw.data(), uLong(raw.size()), 0), Z_OK);
    garbage.resize(garbageSize);
    EXPECT_EQ(garbage.size(), 8152u);
    RawPng noisy;
    noisy.header(8192, 8192, 1, PNG_COLOR_TYPE_GRAY, interlace).chunk("IDAT", garbage).chunk("IEND", {});
    return noisy.bytes;
}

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

    // The noise itself must be refused, interlaced or not.
    for (uint8_t interlace : {0, 1}) {
        err = decodeError(noisyLargestPicture(interlace));
        EXPECT_EQ(err.rfind("Could not decode picture pic.png: the picture is damaged (", 0), 0u)
            << "interlace " << int(interlace) << ": " << err;
    }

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

// Every kind of chunk, whether the decoder uses it, skips it or does not know
// it, is held to the bytes present and to the cap before libpng sees the
// file: libpng takes a buffer of the claimed length before it reads a
// chunk, and the file running short afterwards came too late.
TEST(PngDecode, ChunkLengthsAreCheckedBeforeLibpngTakesAnything) {
    constexpr uint32_t cap = 1 << 20;
    const char* kinds[] = {"IHDR", "PLTE", "tRNS", "IDAT", "IEND", "gAMA", "cHRM", "sRGB", "iCCP", "sBIT", "bKGD",
                           "hIST", "pHYs", "oFFs", "pCAL", "sCAL", "tIME", "tEXt", "zTXt", "iTXt", "sPLT", "eXIf",
                           "vpAg", "QUUX"};
    const std::string prefix = "Could not decode picture pic.png: the picture is damaged (chunk ";
    // Every byte present, more than a chunk may hold; each kind is the same
    // file with the chunk's name changed (the walk reads no check values).
    RawPng big;
    big.header(1, 1).chunk("tEXt", std::vector<uint8_t>(cap + 1, 'x')).chunk("IEND", {});
    for (const char* kind : kinds) {
        const std::string k = kind;
        RawPng bare;  // 41 bytes: the file ends right after the claim
        bare.header(1, 1).claim(kind, 0x7FFFFFFFu, 0);
        RawPng withCheck;  // 45 bytes: room for the check value only
        withCheck.header(1, 1).claim(kind, 0x7FFFFFFFu, 4);
        RawPng oneShort;  // the body there, its check value a byte short
        oneShort.header(1, 1).claim(kind, 100, 103);
        RawPng allBits;  // a length no chunk may have
        allBits.header(1, 1).claim(kind, 0xFFFFFFFFu, 4);
        std::memcpy(&big.bytes[37], kind, 4);
        ASSERT_EQ(bare.bytes.size(), 41u);
        ASSERT_EQ(withCheck.bytes.size(), 45u);
        const struct {
            const char* what;
            const std::vector<uint8_t>& bytes;
            std::string says;
        } cases[] = {
            {"41 bytes", bare.bytes, prefix + k + " claims 2147483647 bytes, more than the file holds)"},
            {"45 bytes", withCheck.bytes, prefix + k + " claims 2147483647 bytes, more than the file holds)"},
            {"check value short", oneShort.bytes, prefix + k + " claims 100 bytes, more than the file holds)"},
            {"all bits", allBits.bytes, prefix + k + " claims 4294967295 bytes, more than the file holds)"},
            {"over the cap", big.bytes, prefix + k + " claims 1048577 bytes, more than the 1048576 a chunk may hold)"},
        };
        for (const auto& c : cases) {
            const std::string err = decodeError(c.bytes);
            if (k == "IDAT" && std::string(c.what) == "over the cap") {
                // Image data is streamed, never held whole: its length is
                // bounded by the file alone (libpng then finds it damaged).
                EXPECT_EQ(err.find("may hold"), std::string::npos) << err;
                EXPECT_EQ(err.rfind("Could not decode picture pic.png: the picture is damaged (", 0), 0u) << err;
                continue;
            }
            EXPECT_EQ(err, c.says) << kind << ", " << c.what;
        }
    }

    // The file ending inside the next chunk's length and name.
    RawPng cut;
    cut.header(1, 1).bytes.insert(cut.bytes.end(), {0, 0, 0, 0, 'I'});
    EXPECT_EQ(decodeError(cut.bytes),
              "Could not decode picture pic.png: the picture is damaged (the file ends inside a chunk's length and name)");
}

// Chunks up to the cap, and image data in one chunk of any size the file
// holds, still decode: the limits refuse claims, not pictures.
TEST(PngDecode, PicturesWithinTheLimitsDecode) {
    // 520 x 512 pixels of noise, stored uncompressed: over a megabyte of
    // image data in one chunk, as some encoders write it.
    constexpr uint32_t w = 520, h = 512;
    std::vector<uint8_t> rows;
    uint32_t seed = 12345;
    for (uint32_t y = 0; y < h; ++y) {
        rows.push_back(0);  // no filter
        for (uint32_t i = 0; i < w * 4; ++i) {
            seed = seed * 1664525u + 1013904223u;
            rows.push_back(uint8_t(seed >> 24));
        }
    }
    std::vector<uint8_t> stored(compressBound(uLong(rows.size())));
    uLongf storedSize = uLongf(stored.size());
    ASSERT_EQ(compress2(stored.data(), &storedSize, rows.data(), uLong(rows.size()), 0), Z_OK);
    stored.resize(storedSize);
    ASSERT_GT(stored.size(), size_t(1) << 20);
    RawPng png;
    png.header(w, h).chunk("IDAT", stored).chunk("IEND", {});
    std::vector<uint8_t> text(1 << 20, 'x');
    text[3] = 0;  // keyword "xxx", then the text
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"image data in one chunk", png.bytes},
        {"text chunk at the cap", withChunkAfterHeader(png.bytes, "tEXt", text)},
        {"unknown chunk at the cap", withChunkAfterHeader(png.bytes, "vpAg", text)},
    };
    for (const auto& c : cases) {
        std::shared_ptr<BitmapData> bmp;
        ASSERT_NO_THROW(bmp = BitmapData::fromPNG(c.bytes, c.what)) << c.what;
        ASSERT_EQ(bmp->width(), int(w)) << c.what;
        const uint8_t* last = &rows[rows.size() - 4];
        EXPECT_EQ(bmp->getPixel32(w - 1, h - 1),
                  uint32_t(last[3]) << 24 | uint32_t(last[0]) << 16 | uint32_t(last[1]) << 8 | last[2])
            << c.what;
    }
}

// An interlaced picture comes back as the same picture stored plainly,
// whatever passes its size leaves empty and however narrow its pass rows
// are packed.
TEST(PngDecode, InterlacedPicturesDecodeAsTheirPlainTwins) {
    const struct {
        int depth, colorType;
    } formats[] = {{8, PNG_COLOR_TYPE_RGB_ALPHA}, {1, PNG_COLOR_TYPE_GRAY}, {4, PNG_COLOR_TYPE_PALETTE}};
    const std::pair<uint32_t, uint32_t> sizes[] = {{1, 1}, {1, 9}, {9, 1},  {2, 2},   {3, 5},
                                                   {5, 3}, {8, 8}, {9, 9}, {17, 13}, {33, 2}};
    std::vector<png_color> palette;
    for (int i = 0; i < 16; ++i) palette.push_back({uint8_t(i * 16), uint8_t(255 - i), uint8_t(i * 7)});
    for (const auto& f : formats) {
        for (const auto& [w, h] : sizes) {
            const std::string what = std::to_string(w) + " x " + std::to_string(h) + ", depth " +
                                     std::to_string(f.depth) + ", colour type " + std::to_string(f.colorType);
            PngSpec spec;
            spec.width = w;
            spec.height = h;
            spec.depth = f.depth;
            spec.colorType = f.colorType;
            if (f.colorType == PNG_COLOR_TYPE_PALETTE) spec.palette = palette;
            const int channels = f.colorType == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : 1;
            spec.samples = noise(size_t(h) * ((w * channels * f.depth + 7) / 8), w * 100 + h);
            auto plain = BitmapData::fromPNG(encode(spec), what);
            spec.interlaced = true;
            std::shared_ptr<BitmapData> interlaced;
            ASSERT_NO_THROW(interlaced = BitmapData::fromPNG(encode(spec), what)) << what;
            ASSERT_EQ(interlaced->width(), int(w)) << what;
            ASSERT_EQ(interlaced->height(), int(h)) << what;
            for (uint32_t y = 0; y < h; ++y)
                for (uint32_t x = 0; x < w; ++x)
                    ASSERT_EQ(interlaced->getPixel32(int(x), int(y)), plain->getPixel32(int(x), int(y)))
                        << what << ", pixel " << x << ", " << y;
        }
    }
}

// Pixel storage grows with the rows that really decode, doubling: a file of
// noise that claims the largest picture is refused having taken a few rows
// at most, not the picture it claims, and a valid picture never takes more
// than twice what its decoded rows fill and a row, nor more than itself (an
// interlaced one of odd height: and a row).
TEST(PngDecode, PixelStorageGrowsWithTheRowsThatDecode) {
    struct Taken {
        size_t held, room;
    };
    const auto decode = [](const std::vector<uint8_t>& bytes, std::vector<Taken>& taken) {
        return platform::decodePng(bytes.data(), bytes.size(), "pic.png", 16384, 8192ull * 8192,
                                   [&](size_t held, size_t room) { taken.push_back({held, room}); });
    };

    for (uint8_t interlace : {0, 1}) {
        std::vector<Taken> taken;
        std::string err;
        try {
            decode(noisyLargestPicture(interlace), taken);
        } catch (const platform::Error& e) {
            err = e.what();
        }
        EXPECT_EQ(err.rfind("Could not decode picture pic.png: the picture is damaged (", 0), 0u)
            << "interlace " << int(interlace) << ": " << err;
        size_t largest = 0;
        for (const Taken& t : taken) largest = std::max(largest, t.room);
        EXPECT_LE(largest * 4, size_t(1) << 20) << "interlace " << int(interlace);  // the picture: 256 MiB
    }

    const struct {
        uint32_t width, height;
        int depth, colorType;
    } pictures[] = {{300, 201, 8, PNG_COLOR_TYPE_RGB_ALPHA}, {301, 200, 8, PNG_COLOR_TYPE_RGB_ALPHA},
                    {2000, 999, 1, PNG_COLOR_TYPE_GRAY},     {1, 1, 8, PNG_COLOR_TYPE_RGB_ALPHA},
                    {7, 1, 8, PNG_COLOR_TYPE_RGB_ALPHA},     {1, 7, 8, PNG_COLOR_TYPE_RGB_ALPHA}};
    for (const auto& p : pictures) {
        PngSpec spec;
        spec.width = p.width;
        spec.height = p.height;
        spec.depth = p.depth;
        spec.colorType = p.colorType;
        const int channels = p.colorType == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : 1;
        spec.samples = noise(size_t(p.height) * ((p.width * channels * p.depth + 7) / 8), p.width + p.height);
        std::vector<uint32_t> plainPixels;
        for (bool interlaced : {false, true}) {
            const std::string what = std::to_string(p.width) + " x " + std::to_string(p.height) +
                                     (interlaced ? ", interlaced" : ", plain");
            spec.interlaced = interlaced;
            std::vector<Taken> taken;
            platform::DecodedPng png;
            ASSERT_NO_THROW(png = decode(encode(spec), taken)) << what;
            const size_t all = size_t(p.width) * p.height;
            const size_t most = all + (interlaced && p.height % 2 ? p.width : 0);
            ASSERT_EQ(png.pixels.size(), all) << what;
            EXPECT_LE(png.pixels.capacity(), most) << what;
            for (const Taken& t : taken) {
                EXPECT_LE(t.room, 2 * t.held + p.width) << what << ", holding " << t.held;
                EXPECT_LE(t.room, most) << what << ", holding " << t.held;
            }
            // Doubling, not a row at a time: a few dozen takes at most.
            EXPECT_LE(taken.size(), 24u) << what;
            if (!interlaced)
                plainPixels = png.pixels;
            else
                EXPECT_EQ(png.pixels, plainPixels) << what;
        }
    }
}

// An interlaced picture whose image data stops in any pass, early or last,
// is a damaged picture.
TEST(PngDecode, InterlacedPicturesCutShortAreDamaged) {
    PngSpec spec;
    spec.width = 64;
    spec.height = 64;
    spec.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    spec.interlaced = true;
    spec.samples = noise(64 * 64 * 4, 7);
    const std::vector<uint8_t> data = imageData(encode(spec));
    ASSERT_GT(data.size(), 64u * 64 * 4);  // noise does not compress
    // Passes one to six hold half the rows' bytes; the seventh the rest.
    for (double kept : {0.01, 0.2, 0.45, 0.6, 0.99}) {
        RawPng cut;
        cut.header(64, 64, 8, PNG_COLOR_TYPE_RGB_ALPHA, 1)
            .chunk("IDAT", std::vector<uint8_t>(data.begin(), data.begin() + long(data.size() * kept)))
            .chunk("IEND", {});
        const std::string err = decodeError(cut.bytes);
        EXPECT_EQ(err.rfind("Could not decode picture pic.png: the picture is damaged (", 0), 0u)
            << kept << " kept: " << err;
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
