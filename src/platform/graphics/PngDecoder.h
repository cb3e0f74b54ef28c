#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// A decoded picture: straight-alpha ARGB words, row by row.
struct DecodedPng {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

// Told, each time the decoder takes pixel storage, how many pixels it held
// and room for how many it takes.
using PixelStorageWatch = std::function<void(size_t held, size_t room)>;

// Decodes a PNG file with the sample values it stores: no gamma or colour
// profile conversion, 16-bit samples scaled to 8 bits, palettes, grey and
// transparency chunks expanded, interlaced files included.
//
// Memory stays within what the image data present can fill and a small
// bound: before libpng sees the bytes, every chunk must lie within them and
// every chunk but image data within 1 MiB, the declared size must be within
// the limits, and the compressed image data must be able to fill it. Pixel
// storage then grows with the rows that decode: it never takes more than
// twice the pixels decoded so far and one row, nor (but for a row, in an
// interlaced picture of odd height) more than the picture. Only the header,
// palette, transparency and image data are read; other chunks are skipped.
// `watch`, if given, is told of each pixel storage taken. Throws
// platform::Error naming `what` and the fault.
DecodedPng decodePng(const uint8_t* data, size_t size, const std::string& what, uint32_t maxSide,
                     uint64_t maxPixels, const PixelStorageWatch& watch = nullptr);

} // namespace platform
