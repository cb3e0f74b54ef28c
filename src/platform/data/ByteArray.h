#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A growable byte buffer with a read/write position. Reads past the end raise
// EOFError and leave the position where it was.
class ByteArray {
public:
    enum class Endian { BigEndian, LittleEndian };

    // Largest output `uncompress` accepts unless told otherwise, so a small
    // hostile stream cannot inflate into gigabytes.
    static constexpr size_t DEFAULT_UNCOMPRESS_CAP = 64u * 1024u * 1024u;

    ByteArray() = default;
    explicit ByteArray(std::vector<uint8_t> bytes) : _data(std::move(bytes)) {}
    static ByteArray fromString(const std::string& s);

    size_t length() const { return _data.size(); }
    void setLength(size_t n);
    size_t position = 0;
    Endian endian = Endian::BigEndian;

    size_t bytesAvailable() const { return position < _data.size() ? _data.size() - position : 0; }

    uint8_t readUnsignedByte();
    uint32_t readUnsignedInt();
    int32_t readInt() { return static_cast<int32_t>(readUnsignedInt()); }

    void writeByte(int32_t value);
    void writeUnsignedInt(uint32_t value);
    void writeBytes(const uint8_t* bytes, size_t n);

    // Inflates the whole buffer in place from a zlib stream (RFC 1950); the
    // position goes to 0. A damaged or truncated stream, or one that would
    // inflate past `maxOutput` bytes, raises an error and leaves the buffer
    // unchanged.
    void uncompress(size_t maxOutput = DEFAULT_UNCOMPRESS_CAP);
    // Deflates the whole buffer in place into a zlib stream; position goes to 0.
    void compress();

    // The bytes as text, from the start (a leading UTF-8 byte order mark is skipped).
    std::string toString() const;

    const std::vector<uint8_t>& data() const { return _data; }
    std::vector<uint8_t>& data() { return _data; }

private:
    void need(size_t n) const;
    std::vector<uint8_t> _data;
};

} // namespace platform
