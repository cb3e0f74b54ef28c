/*
 * A byte buffer read and written at a movable position. Every read first checks through need that
 * enough bytes remain, writes overwrite at the position and grow the buffer, and endian picks the
 * byte order of four-byte values. compress and uncompress replace the whole buffer through zlib
 * and set the position to 0.
 */
#include "platform/data/ByteArray.h"

#include <zlib.h>

#include "platform/data/EOFError.h"
#include "platform/system/PlatformError.h"

namespace platform {

ByteArray ByteArray::fromString(const std::string& s) {
    return ByteArray(std::vector<uint8_t>(s.begin(), s.end()));
}

void ByteArray::setLength(size_t n) {
    _data.resize(n);
    if (position > n) position = n;
}

// position can be set past the end, so it is compared first; otherwise size minus position would
// wrap. With 10 bytes at position 8, need(4) throws because only 2 remain.
void ByteArray::need(size_t n) const {
    if (position > _data.size() || _data.size() - position < n) throw EOFError();
}

uint8_t ByteArray::readUnsignedByte() {
    need(1);
    return _data[position++];
}

uint32_t ByteArray::readUnsignedInt() {
    need(4);
    const uint8_t* p = _data.data() + position;
    uint32_t v;
    if (endian == Endian::LittleEndian)
        v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    else
        v = uint32_t(p[3]) | uint32_t(p[2]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[0]) << 24;
    position += 4;
    return v;
}

void ByteArray::writeBytes(const uint8_t* bytes, size_t n) {
    // Writing past the end grows the buffer, and a gap between the old end and the position is
    // filled with zeros: with 2 bytes at position 5, writing one byte makes the length 6.
    if (position + n > _data.size()) _data.resize(position + n);
    for (size_t i = 0; i < n; ++i) _data[position + i] = bytes[i];
    position += n;
}

void ByteArray::writeByte(int32_t value) {
    uint8_t b = static_cast<uint8_t>(value & 0xFF);
    writeBytes(&b, 1);
}

void ByteArray::writeUnsignedInt(uint32_t v) {
    uint8_t b[4];
    if (endian == Endian::LittleEndian) {
        b[0] = v & 0xFF; b[1] = (v >> 8) & 0xFF; b[2] = (v >> 16) & 0xFF; b[3] = v >> 24;
    } else {
        b[3] = v & 0xFF; b[2] = (v >> 8) & 0xFF; b[1] = (v >> 16) & 0xFF; b[0] = v >> 24;
    }
    writeBytes(b, 4);
}

void ByteArray::uncompress(size_t maxOutput) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) throw Error("zlib: cannot start the decompressor");
    zs.next_in = _data.data();
    zs.avail_in = static_cast<uInt>(_data.size());
    // Output goes to a separate vector and replaces _data only at the end, so any throw leaves the
    // buffer as it was.
    std::vector<uint8_t> out;
    uint8_t chunk[16384];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = chunk;
        zs.avail_out = sizeof(chunk);
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            std::string msg = zs.msg ? zs.msg : (rc == Z_BUF_ERROR ? "truncated stream" : "invalid stream");
            inflateEnd(&zs);
            throw Error("zlib: " + msg);
        }
        size_t produced = sizeof(chunk) - zs.avail_out;
        // Checked before appending: with maxOutput 20000, the second full 16384-byte chunk would
        // make 32768 and throws.
        if (out.size() + produced > maxOutput) {
            inflateEnd(&zs);
            throw Error("zlib: decompressed data exceeds " + std::to_string(maxOutput) + " bytes");
        }
        out.insert(out.end(), chunk, chunk + produced);
        // No progress with all input used means the input ended before the stream's end.
        if (rc == Z_OK && produced == 0 && zs.avail_in == 0) {
            inflateEnd(&zs);
            throw Error("zlib: truncated stream");
        }
    }
    inflateEnd(&zs);
    _data = std::move(out);
    position = 0;
}

void ByteArray::compress() {
    uLongf cap = compressBound(static_cast<uLong>(_data.size()));
    std::vector<uint8_t> out(cap);
    if (::compress2(out.data(), &cap, _data.data(), static_cast<uLong>(_data.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        throw Error("zlib: compression failed");
    out.resize(cap);
    _data = std::move(out);
    position = 0;
}

std::string ByteArray::toString() const {
    size_t start = 0;
    if (_data.size() >= 3 && _data[0] == 0xEF && _data[1] == 0xBB && _data[2] == 0xBF) start = 3;
    return std::string(_data.begin() + static_cast<std::ptrdiff_t>(start), _data.end());
}

} // namespace platform
