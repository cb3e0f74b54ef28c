#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "game/AssetLoader.h"
#include "gx/GxRef.h"

namespace gx {
class GxSprite;
class GxState;
} // namespace gx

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
    static void setLoader(std::shared_ptr<AssetLoader> loader) {
        _loader = std::move(loader);
        _told.clear();
    }

    // Reads and unscrambles the pack; a missing or damaged pack raises
    // gx::Error naming it.
    static void initialize();
    static gx::Ref<gx::CachedGraphics> getBitmapData(const std::string& name);
    static std::shared_ptr<platform::Sound> getSound(const std::string& name);
    static std::string getText(const std::string& name);
    // Whether the pack holds an asset of that name (false while it is not open).
    static bool has(const std::string& name);

    // For a screen that can open without the picture: the picture, or null
    // when the pack cannot give it (an AssetError: missing or undecodable),
    // said once; a pack that cannot be read goes to onPackUnreadable (see
    // tellGoingOnWithout). Any other error passes through.
    static gx::Ref<gx::CachedGraphics> pictureOrNone(const std::string& name);
    // A sprite at (x, y) showing that picture; without it, a hidden sprite
    // that a screen may still fade or move.
    static gx::Ref<gx::GxSprite> spriteOrNothing(double x, double y, const std::string& name);
    // Traces `line` (which names the asset; `error` names the pack) the first
    // time the pack fails to give `name` while the current screen lasts: a
    // scene or loop that asks again says nothing more, the next screen that
    // meets the gap says it again. A pack that cannot be read at all
    // (PackUnreadable) is no gap to go on over: it goes to onPackUnreadable.
    static void tellGoingOnWithout(const std::string& name, const std::string& line, const std::exception& error);

    // What becomes of the running screen when the pack cannot be read at
    // all. The screens are above the pack, so they set it
    // (ScreenFlow::install: to the title); unset, the reason is traced.
    static inline std::function<void(const std::exception&)> onPackUnreadable;

private:
    static inline std::shared_ptr<AssetLoader> _loader;
    // The assets already said to be missing from the open pack, and the
    // screen that said so.
    static inline std::set<std::string> _told;
    static inline std::weak_ptr<gx::GxState> _toldOn;
    static AssetLoader& loader();
};

} // namespace game
