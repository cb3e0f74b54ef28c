#pragma once
#include <cstddef>
#include <span>

namespace game {

// One asset compiled into the program: its id, its type name (IMAGE, SOUND,
// TEXT, FONT) and its bytes. The table is made at build time from
// content/assets.txt, in the order of that file.
struct EmbeddedAsset {
    const char* id;
    const char* type;
    const unsigned char* begin;
    const unsigned char* end;
    std::size_t size() const { return static_cast<std::size_t>(end - begin); }
};

std::span<const EmbeddedAsset> embeddedAssets();

} // namespace game
