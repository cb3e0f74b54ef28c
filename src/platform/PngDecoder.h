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
// Memory stays in proportion to the file: before anything large is
// allocated the chunk list is checked against the bytes present and the
// compressed image data must be able to fill the declared size; ancillary
// chunks are capped. Throws platform::Error naming `what` and the fault.
DecodedPng decodePng(const uint8_t* data, size_t size, const std::string& what, uint32_t maxSide,
                     uint64_t maxPixels);

} // namespace platform
