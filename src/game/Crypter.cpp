/*
 * Takes the pack key from the build setting and XORs bytes in place with its low byte, so one call
 * both scrambles and unscrambles.
 */
#include "game/Crypter.h"

#ifndef GX_PACK_KEY
#error "GX_PACK_KEY must be set by the build (cmake/content.cmake)"
#endif

namespace game {

const std::int32_t Crypter::MAGIC = static_cast<std::int32_t>(static_cast<std::uint32_t>(GX_PACK_KEY));

void Crypter::scrambleBytes(std::uint8_t* data, std::size_t size) {
    const std::uint8_t k = static_cast<std::uint8_t>(static_cast<std::uint32_t>(MAGIC) & 0xFFu);
    for (std::size_t i = 0; i < size; ++i) data[i] ^= k;
}

} // namespace game
