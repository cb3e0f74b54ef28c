#pragma once
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace platform::ogg {

// Reads an Ogg stream out of memory through vorbisfile's callbacks.
struct MemorySource {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

inline size_t memRead(void* ptr, size_t size, size_t n, void* src) {
    auto* m = static_cast<MemorySource*>(src);
    if (size == 0) return 0;
    const size_t want = size * n;
    const size_t left = m->size - m->pos;
    const size_t take = std::min(want, left) / size * size;
    std::memcpy(ptr, m->data + m->pos, take);
    m->pos += take;
    return take / size;
}

inline int memSeek(void* src, ogg_int64_t offset, int whence) {
    auto* m = static_cast<MemorySource*>(src);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(m->pos);
    else if (whence == SEEK_END) base = static_cast<ogg_int64_t>(m->size);
    const ogg_int64_t to = base + offset;
    if (to < 0 || to > static_cast<ogg_int64_t>(m->size)) return -1;
    m->pos = static_cast<size_t>(to);
    return 0;
}

inline long memTell(void* src) { return static_cast<long>(static_cast<MemorySource*>(src)->pos); }

inline ov_callbacks memoryCallbacks() { return ov_callbacks{memRead, memSeek, nullptr, memTell}; }

// One decoded float sample as 16 bits; the same rounding everywhere, so a
// streamed sound plays exactly the samples of a whole decode.
inline int16_t toSample(float v) {
    if (!(v == v)) return 0;  // NaN
    v = std::clamp(v, -1.0f, 1.0f);
    return static_cast<int16_t>(std::lround(v * 32767.0f));
}

} // namespace platform::ogg
