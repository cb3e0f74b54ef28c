/*
 * Builds Ogg Vorbis test data from a ToneSpec by handing the writer a sample generator and a byte
 * sink that appends to one vector. It can also rewrite the granule of a stream's final page.
 * setLastGranule finds pages from their header lengths alone, so it works on any run of whole Ogg
 * pages, wherever they came from.
 */
#include "support/OggTone.h"

#include <algorithm>
#include <cmath>

#include "OggWriter.h"

#include <ogg/ogg.h>

#include <cstring>

namespace testsupport {

std::vector<uint8_t> encodeOggTone(const ToneSpec& spec) {
    oggwriter::Settings settings;
    settings.channels = spec.channels;
    settings.rate = spec.rate;
    settings.quality = 0.6f;
    settings.serial = spec.serial;
    if (!spec.title.empty()) settings.tags.emplace_back("TITLE", spec.title);
    if (!spec.artist.empty()) settings.tags.emplace_back("ARTIST", spec.artist);
    // Rounded frame count, floored at zero, so negative seconds give an empty stream; 0.5 s at
    // 44100 Hz gives 22050 frames.
    const long total = std::max(0L, std::lround(spec.seconds * spec.rate));
    std::vector<uint8_t> out;
    oggwriter::encode(
        settings, static_cast<size_t>(total),
        [&spec](float** buf, size_t first, size_t count) {
            for (size_t i = 0; i < count; ++i) {
                // Time comes from the absolute frame index first + i, so successive blocks join
                // without a phase jump.
                const double t = static_cast<double>(first + i) / spec.rate;
                const auto v = static_cast<float>(spec.amplitude * std::sin(2 * M_PI * spec.frequency * t));
                // Every channel gets the same sample.
                for (int c = 0; c < spec.channels; ++c) buf[c][i] = v;
            }
        },
        [&out](const unsigned char* bytes, long size) { out.insert(out.end(), bytes, bytes + size); });
    return out;
}

bool setLastGranule(std::vector<uint8_t>& ogg, int64_t granule) {
    // Walks the pages by their headers: "OggS", then the segment table.
    size_t at = 0, last = 0, lastSize = 0;
    while (at < ogg.size()) {
        // 27 is the fixed page header length, and byte 26 holds the segment count; subtracting
        // from the size rather than adding to `at` keeps each comparison from wrapping.
        if (ogg.size() - at < 27 || std::memcmp(&ogg[at], "OggS", 4) != 0) return false;
        const size_t segments = ogg[at + 26];
        if (ogg.size() - at < 27 + segments) return false;
        size_t body = 0;
        // The body length is the sum of the lacing values: segments of 255 and 10 give a 265-byte
        // body and a page of 27 + 2 + 265 = 294 bytes.
        for (size_t i = 0; i < segments; ++i) body += ogg[at + 27 + i];
        const size_t pageSize = 27 + segments + body;
        if (ogg.size() - at < pageSize) return false;
        last = at;
        lastSize = pageSize;
        at += pageSize;
    }
    if (lastSize == 0) return false;
    // The granule is stored little-endian in bytes 6 to 13; a negative value goes in as its two's
    // complement.
    for (int i = 0; i < 8; ++i) ogg[last + 6 + i] = static_cast<uint8_t>(static_cast<uint64_t>(granule) >> (8 * i));
    const size_t header = 27 + ogg[last + 26];
    // The page is split into header and body so libogg recomputes the CRC over both.
    ogg_page page{&ogg[last], static_cast<long>(header), &ogg[last + header], static_cast<long>(lastSize - header)};
    ogg_page_checksum_set(&page);
    return true;
}

} // namespace testsupport
