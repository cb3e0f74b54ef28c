#pragma once
#include <memory>
#include <string>
#include <utility>

#include "game/AssetLoader.h"

namespace game {

// The resource pack facade every caller uses: the story's pictures, music
// and scripts by asset name. The pack is read once by the first screen and
// kept for the whole run.
class MyAssets {
public:
    static inline const std::string RESOURCE_PATH = "assets/Resource.dat";

    // The open pack, and a way to put another in its place (a test's own
    // pack, or none to read the file afresh).
    static const std::shared_ptr<AssetLoader>& currentLoader() { return _loader; }
    static void setLoader(std::shared_ptr<AssetLoader> loader) { _loader = std::move(loader); }

    // Reads and unscrambles the pack; a missing or damaged pack raises
    // gx::Error naming it.
    static void initialize();
    static gx::Ref<gx::CachedGraphics> getBitmapData(const std::string& name);
    static std::shared_ptr<platform::Sound> getSound(const std::string& name);
    static std::string getText(const std::string& name);
    // Whether the pack holds an asset of that name (false while it is not open).
    static bool has(const std::string& name);

private:
    static inline std::shared_ptr<AssetLoader> _loader;
    static AssetLoader& loader();
};

} // namespace game
