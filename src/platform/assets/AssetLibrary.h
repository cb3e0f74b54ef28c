#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class MovieClip;

// The kinds of asset a library can list.
enum class AssetType { BINARY, FONT, IMAGE, MUSIC, SOUND, TEXT };

// A source of assets by id (embedded blobs, files named by a manifest, ...).
class AssetLibrary {
public:
    virtual ~AssetLibrary() = default;
    virtual bool exists(const std::string& id) const = 0;
    // The asset's bytes, or nothing when the library has no such id.
    virtual std::optional<std::vector<uint8_t>> getBytes(const std::string& id) = 0;
    // The ids of one kind, in the library's order; a library that cannot
    // tell kinds apart lists nothing.
    virtual std::vector<std::string> list(AssetType type) const { return {}; }
    // The asset's text (its bytes as UTF-8), or nothing.
    virtual std::optional<std::string> getText(const std::string& id) {
        auto b = getBytes(id);
        if (!b) return std::nullopt;
        return std::string(b->begin(), b->end());
    }
    // Movie clips are never made from assets here: none, at once.
    virtual std::shared_ptr<MovieClip> getMovieClip(const std::string& id) { return nullptr; }
    virtual void loadMovieClip(const std::string& id, std::function<void(std::shared_ptr<MovieClip>)> handler) {
        if (handler) handler(getMovieClip(id));
    }
    // A library is whole once built: the handler gets it at once.
    virtual void load(std::function<void(AssetLibrary&)> handler) {
        if (handler) handler(*this);
    }
};

} // namespace platform
