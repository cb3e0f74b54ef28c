#pragma once
// Writes the resource pack and the asset manifest in the formats the game
// reads (see src/game/AssetLoader.h and DefaultAssetLibrary.h).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace mkpack {

struct PackAsset {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// The scrambled pack: header length, header (the index as a serialized
// string map of {start, length}), then the bodies in the given order.
std::vector<std::uint8_t> writePack(const std::vector<PackAsset>& assets);

struct ManifestEntry {
    std::string id;
    std::string path;
    std::string type;
};
std::string writeManifest(const std::vector<ManifestEntry>& entries);

// A scenario script made ready for the game: UTF-8 without a byte-order mark
// (refused, naming the script), every line ending with CR LF.
std::vector<std::uint8_t> prepareScript(const std::string& name, const std::vector<std::uint8_t>& text);

// Why the game could not show the picture an asset holds, from the game's
// own decoder with its limits, naming the asset; empty when it decodes.
std::string pictureFault(const std::string& name, const std::vector<std::uint8_t>& bytes);

// Writes a file through a temporary and a rename; throws naming the path.
void writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

} // namespace mkpack
