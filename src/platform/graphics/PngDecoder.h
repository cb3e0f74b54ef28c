#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A decoded picture: straight-alpha ARGB words, row by row.
struct DecodedPng {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

// Decodes a PNG file with the sample values it stores: no gamma or colour
// profile conversion, 16-bit samples scaled to 8 bits, palettes, grey and
// transparency chunks expanded, interlaced files included.
//
// Memory stays within what the image data present can fill and a small
// bound: before libpng sees the bytes, every chunk must lie within them and
// every chunk but image data within 1 MiB, the declared size must be within
// the limits, and the compressed image data must be able to fill it. Pixel
// storage then grows with the rows that decode; an interlaced picture is
// sized only once all passes but the last have decoded. Only the header,
// palette, transparency and image data are read; other chunks are skipped.
// Throws platform::Error naming `what` and the fault.
DecodedPng decodePng(const uint8_t* data, size_t size, const std::string& what, uint32_t maxSide,
                     uint64_t maxPixels);

} // namespace platform
