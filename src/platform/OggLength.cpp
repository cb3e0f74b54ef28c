#include "platform/OggLength.h"

#include <ogg/ogg.h>

#include <algorithm>
#include <cstring>

namespace platform::ogg {

std::int64_t packetFrames(const std::uint8_t* data, std::size_t size, long serial, vorbis_info* vi,
                          std::int64_t cap) {
    if (!data || size == 0 || !vi) return 0;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    ogg_stream_state stream;
    ogg_stream_init(&stream, static_cast<int>(serial));
    std::int64_t frames = 0;
    long previous = 0;  // the block before, 0 before the first audio packet
    // Pages are handed to the sync layer in pieces, so it never holds a
    // second copy of the whole stream.
    constexpr std::size_t PIECE = 64 << 10;
    std::size_t fed = 0;
    while (frames <= cap) {
        ogg_page page;
        const int got = ogg_sync_pageout(&sync, &page);
        if (got < 0) continue;  // skipped bytes that were not a page
        if (got == 0) {
            if (fed == size) break;
            const std::size_t n = std::min(PIECE, size - fed);
            char* buffer = ogg_sync_buffer(&sync, static_cast<long>(n));
            if (!buffer) break;
            std::memcpy(buffer, data + fed, n);
            ogg_sync_wrote(&sync, static_cast<long>(n));
            fed += n;
            continue;
        }
        if (ogg_page_serialno(&page) != static_cast<int>(serial)) continue;
        if (ogg_stream_pagein(&stream, &page) != 0) continue;
        ogg_packet packet;
        int out;
        while ((out = ogg_stream_packetout(&stream, &packet)) != 0) {
            if (out < 0) continue;  // a gap: the decoder goes on from the next packet
            const long block = vorbis_packet_blocksize(vi, &packet);
            if (block <= 0) continue;  // a header, or not an audio packet
            if (previous > 0) frames += previous / 4 + block / 4;
            previous = block;
        }
    }
    ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    return frames;
}

std::int64_t checkedLength(OggVorbis_File& vf, int link, const std::uint8_t* data, std::size_t size) {
    const ogg_int64_t announced = ov_pcm_total(&vf, link);
    if (announced <= 0) return announced < 0 ? 0 : announced;
    const std::int64_t held = packetFrames(data, size, ov_serialnumber(&vf, link), ov_info(&vf, link), announced);
    return std::min<std::int64_t>(announced, held);
}

} // namespace platform::ogg
