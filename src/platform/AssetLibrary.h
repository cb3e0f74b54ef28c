#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The kinds of asset a library can list.
enum class AssetType { BINARY, FONT, IMAGE, MUSIC, SOUND, TEXT };

// A source of assets by id (embedded blobs, files named by a manifest, ...).
class AssetLibrary {
public:
    virtual ~AssetLibrary() = default;
    virtual bool exists(const std::string& id) const = 0;
    // The asset's bytes, or nothing when the library has no such id.
    virtual std::optional<std::vector<uint8_t>> getBytes(const std::string& id) = 0;
    // The asset's text (its bytes as UTF-8), or nothing.
    // The ids of one kind, in the library's order; a library that cannot
    // tell kinds apart lists nothing.
    virtual std::vector<std::string> list(AssetType type) const { return {}; }
    virtual std::optional<std::string> getText(const std::string& id) {
        auto b = getBytes(id);
        if (!b) return std::nullopt;
        return std::string(b->begin(), b->end());
    }
};

} // namespace platform
