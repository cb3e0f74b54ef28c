#pragma once
#include <cstddef>
#include <cstdint>

namespace game {

// The resource pack's scrambler: XOR with a fixed 32-bit key (the build
// setting GX_PACK_KEY, shared with the pack tool). This only keeps the pack
// from being read at a glance; it is obfuscation, never protection.
class Crypter {
public:
    static const std::int32_t MAGIC;

    static std::int32_t encrypt(std::int32_t value) { return value ^ MAGIC; }
    static std::int32_t decrypt(std::int32_t value) { return value ^ MAGIC; }
    // Scrambles (or unscrambles: the same operation) bytes in place with the
    // key's low byte.
    static void scrambleBytes(std::uint8_t* data, std::size_t size);
};

} // namespace game
