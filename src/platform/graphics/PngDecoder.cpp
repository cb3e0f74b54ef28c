#include "platform/graphics/PngDecoder.h"
#include "platform/system/PlatformError.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

// The largest chunk other than image data a picture may have. libpng may
// take a buffer of the length a chunk claims before it reads the chunk,
// whatever cap it was given, so the chunk list is held to this and to the
// bytes present before libpng sees the file. Image data is streamed, never
// held whole, and bounded by the file alone.
constexpr uint32_t kMaxChunkBytes = 1 << 20;
// Deflate cannot expand data by more than about 1032:1.
constexpr uint64_t kMaxInflateRatio = 1032;

// Anything wrong with the bytes themselves: the picture is damaged.
[[noreturn]] void damaged(const std::string& what, const std::string& why) {
    throw Error("Could not decode picture " + what + ": the picture is damaged (" + why + ")");
}

// A chunk type for a message: letters as they are, other bytes as [XX], so
// a damaged name never puts stray bytes into the text.
std::string printable(const char* type) {
    std::string out;
    for (int i = 0; i < 4; ++i) {
        unsigned char c = static_cast<unsigned char>(type[i]);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            out += char(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "[%02X]", c);
            out += hex;
        }
    }
    return out;
}

uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

struct Header {
    uint32_t width = 0, height = 0;
    int depth = 0, colorType = 0;
    uint64_t imageBytes = 0;  // compressed image data present in the file
};

// Walks the chunk list without libpng: checks the signature and the header,
// refuses a chunk that claims more bytes than the file holds or than any
// chunk but image data may have, and adds up the image data that is really
// there. Bytes after the end chunk are never read.
Header scan(const uint8_t* data, size_t size, const std::string& what) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto fail = [&](const std::string& why) { damaged(what, why); };
    if (size < 8 || std::memcmp(data, signature, 8) != 0) fail("not a PNG file");
    Header h;
    size_t pos = 8;
    bool first = true;
    while (pos < size) {
        if (size - pos < 8) fail("the file ends inside a chunk's length and name");
        uint32_t length = be32(data + pos);
        char type[5] = {char(data[pos + 4]), char(data[pos + 5]), char(data[pos + 6]), char(data[pos + 7]), 0};
        const bool imageData = std::strcmp(type, "IDAT") == 0;
        // The length, the body and the 4-byte check value must all be there.
        if (length > 0x7FFFFFFFu || uint64_t(length) + 4 > size - pos - 8)
            fail("chunk " + printable(type) + " claims " + std::to_string(length) + " bytes, more than the file holds");
        if (!imageData && length > kMaxChunkBytes)
            fail("chunk " + printable(type) + " claims " + std::to_string(length) + " bytes, more than the " +
                 std::to_string(kMaxChunkBytes) + " a chunk may hold");
        const uint8_t* body = data + pos + 8;
        if (first) {
            if (std::strcmp(type, "IHDR") != 0 || length != 13) fail("the file does not start with a header chunk");
            h.width = be32(body);
            h.height = be32(body + 4);
            h.depth = body[8];
            h.colorType = body[9];
            first = false;
        } else if (imageData) {
            h.imageBytes += length;
        } else if (std::strcmp(type, "IEND") == 0) {
            break;
        }
        pos += 12 + size_t(length);
    }
    if (first) fail("the file ends before its header");
    return h;
}

uint64_t rawBytes(const Header& h) {
    int channels = h.colorType == 2 ? 3 : h.colorType == 4 ? 2 : h.colorType == 6 ? 4 : 1;
    uint64_t rowBits = uint64_t(h.width) * channels * uint64_t(h.depth);
    return uint64_t(h.height) * (1 + (rowBits + 7) / 8);
}

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t pos;
    char message[256];
    bool damaged;
};

void onError(png_structp png, png_const_charp msg) {
    auto* r = static_cast<Reader*>(png_get_error_ptr(png));
    std::snprintf(r->message, sizeof r->message, "%s", msg);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void onRead(png_structp png, png_bytep out, size_t n) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    if (n > r->size - r->pos) png_error(png, "the file ends inside its image data");
    std::memcpy(out, r->data + r->pos, n);
    r->pos += n;
}

// Makes room in `pixels` for `need` of them: twice what is held, so that
// copies stay few, or `need` if that is more, and never more than `most`.
// What is taken is thus never much more than the rows decoded so far fill.
void makeRoom(std::vector<uint32_t>& pixels, size_t need, size_t most, const PixelStorageWatch& watch) {
    if (need <= pixels.capacity()) return;
    const size_t room = std::min(most, std::max(need, pixels.size() * 2));
    if (watch) watch(pixels.size(), room);
    pixels.reserve(room);
}

// Spreads passes one to six, held one after another at `held`, over the
// even rows they make up, laid side by side at `rows` (row 2k as row k).
void placeEarlyPasses(const uint32_t* held, uint32_t w, uint32_t h, uint32_t* rows) {
    for (int pass = 0; pass < 6; ++pass) {
        const uint32_t cols = PNG_PASS_COLS(w, pass), count = PNG_PASS_ROWS(h, pass);
        if (cols == 0) continue;
        const uint32_t step = 1u << PNG_PASS_COL_SHIFT(pass);
        for (uint32_t py = 0; py < count; ++py) {
            uint32_t* dst = rows + size_t(PNG_ROW_FROM_PASS_ROW(py, pass) / 2) * w + PNG_PASS_START_COL(pass);
            for (uint32_t px = 0; px < cols; ++px) dst[size_t(px) * step] = held[px];
            held += cols;
        }
    }
}

// libpng reports errors by jumping back here, so nothing in this frame may
// need a destructor; the pixel storage lives in the caller.
bool decodeRows(Reader& reader, DecodedPng& out, std::vector<uint32_t>& passRow, uint32_t maxSide,
                const PixelStorageWatch& watch) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, onError, onWarning);
    if (!png) {
        std::snprintf(reader.message, sizeof reader.message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(reader.message, sizeof reader.message, "out of memory");
        return false;
    }
    // Destroying the structs clears info, so what went wrong is decided
    // before: here it is libpng's own report of the file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        reader.damaged = true;
        return false;
    }
    png_set_read_fn(png, &reader, onRead);
    png_set_user_limits(png, maxSide, maxSide);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_set_chunk_cache_max(png, 128);
    // Only the header, palette, transparency and image data make the pixels;
    // every other chunk is skipped unread, so none of them is held.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png, info);

    png_set_expand(png);    // palette, low-depth grey and transparency chunks
    png_set_scale_16(png);  // 16-bit samples to 8 bits, rounded
    int colorType = png_get_color_type(png, info);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);  // BGRA bytes are ARGB words on a little-endian machine
    const bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    png_read_update_info(png, info);

    uint32_t w = png_get_image_width(png, info);
    uint32_t h = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != size_t(w) * 4) png_error(png, "unexpected pixel layout");
    out.width = int32_t(w);
    out.height = int32_t(h);
    const size_t all = size_t(w) * h;
    if (!interlaced) {
        for (uint32_t y = 0; y < h; ++y) {
            makeRoom(out.pixels, size_t(y + 1) * w, all, watch);
            out.pixels.resize(size_t(y + 1) * w);
            png_read_row(png, reinterpret_cast<png_bytep>(out.pixels.data() + size_t(y) * w), nullptr);
        }
    } else {
        // Every pass spans the whole picture, so a picture sized before its
        // passes would cost all of it before the first row decodes. Passes
        // one to six, which make up the even rows, are held one after
        // another as they decode, each row only as wide as its pass. Then
        // the storage doubles once: the even rows are laid out whole in its
        // second half and moved to their places, each to one at or before
        // where it lies, so no second copy of the picture is ever held. The
        // seventh pass, the odd rows whole, goes straight between them.
        const size_t evenRows = (size_t(h) + 1) / 2, early = evenRows * w;
        passRow.resize(w);
        for (int pass = 0; pass < 6; ++pass) {
            const uint32_t cols = PNG_PASS_COLS(w, pass), rows = PNG_PASS_ROWS(h, pass);
            if (cols == 0) continue;  // libpng skips a pass with no pixels
            for (uint32_t py = 0; py < rows; ++py) {
                png_read_row(png, reinterpret_cast<png_bytep>(passRow.data()), nullptr);
                makeRoom(out.pixels, out.pixels.size() + cols, early, watch);
                out.pixels.insert(out.pixels.end(), passRow.begin(), passRow.begin() + cols);
            }
        }
        // With an odd height the two halves take a row more than the picture.
        makeRoom(out.pixels, 2 * early, 2 * early, watch);
        out.pixels.resize(2 * early);
        uint32_t* const pixels = out.pixels.data();
        placeEarlyPasses(pixels, w, h, pixels + early);
        for (size_t k = 0; k < evenRows; ++k)
            std::memmove(pixels + 2 * k * w, pixels + early + k * w, size_t(w) * sizeof(uint32_t));
        for (uint32_t y = 1; y < h; y += 2)
            png_read_row(png, reinterpret_cast<png_bytep>(pixels + size_t(y) * w), nullptr);
        out.pixels.resize(all);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace

DecodedPng decodePng(const uint8_t* data, size_t size, const std::string& what, uint32_t maxSide,
                     uint64_t maxPixels, const PixelStorageWatch& watch) {
    Header h = scan(data, size, what);
    if (h.width == 0 || h.height == 0) damaged(what, "it has no pixels");
    if (h.width > maxSide || h.height > maxSide || uint64_t(h.width) * h.height > maxPixels)
        throw Error("Picture too large: " + what + " (" + std::to_string(h.width) + " x " + std::to_string(h.height) +
                    ")");
    if (h.depth > 16) damaged(what, "bad bit depth");
    if (rawBytes(h) > h.imageBytes * kMaxInflateRatio + 1024)
        damaged(what, "its image data is too short for " + std::to_string(h.width) + " x " +
                          std::to_string(h.height) + " pixels");
    Reader reader{data, size, 0, {0}, false};
    DecodedPng out;
    std::vector<uint32_t> passRow;
    if (!decodeRows(reader, out, passRow, maxSide, watch)) {
        if (reader.damaged) damaged(what, reader.message);
        throw Error("Could not decode picture " + what + ": " + reader.message);
    }
    return out;
}

} // namespace platform
