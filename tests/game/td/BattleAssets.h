#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/AssetLoader.h"
#include "game/DefaultAssetLibrary.h"
#include "game/MyAssets.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/assets/BitmapAssets.h"

namespace td_test {

// The game's real assets for a battle test: the built program's asset
// library (embedded pictures, the six level maps) as "default" and its
// resource pack as MyAssets, for the life of the object. A test may put
// texts of its own in front (a damaged map).
class BattleAssets {
public:
    BattleAssets() {
        const std::string exe = GX_GAME_EXE;
        const std::string bin = exe.substr(0, exe.find_last_of('/'));
        DefaultAssetLibrary::Options options;
        options.baseDir = bin;
        _overlay = std::make_shared<Overlay>(std::make_shared<game::DefaultAssetLibrary>(options));
        _previous = platform::Assets::getLibrary("default");
        platform::Assets::registerLibrary("default", _overlay);
        _previousLoader = game::MyAssets::currentLoader();
        auto loader = std::make_shared<game::AssetLoader>();
        loader->load(bin + "/" + game::MyAssets::RESOURCE_PATH);
        game::MyAssets::setLoader(loader);
        platform::BitmapAssets::clearCache();
    }
    ~BattleAssets() {
        platform::BitmapAssets::clearCache();
        game::MyAssets::setLoader(_previousLoader);
        if (_previous) platform::Assets::registerLibrary("default", _previous);
        else platform::Assets::unregisterLibrary("default");
    }
    BattleAssets(const BattleAssets&) = delete;
    BattleAssets& operator=(const BattleAssets&) = delete;

    // A text asset served in place of the program's own.
    void text(const std::string& id, const std::string& body) { _overlay->texts[id] = body; }

private:
    using DefaultAssetLibrary = game::DefaultAssetLibrary;
    struct Overlay : platform::AssetLibrary {
        explicit Overlay(std::shared_ptr<platform::AssetLibrary> base) : base(std::move(base)) {}
        std::shared_ptr<platform::AssetLibrary> base;
        std::map<std::string, std::string> texts;
        bool exists(const std::string& id) const override { return texts.count(id) || base->exists(id); }
        std::optional<std::vector<uint8_t>> getBytes(const std::string& id) override {
            auto it = texts.find(id);
            if (it == texts.end()) return base->getBytes(id);
            return std::vector<uint8_t>(it->second.begin(), it->second.end());
        }
    };
    std::shared_ptr<Overlay> _overlay;
    std::shared_ptr<platform::AssetLibrary> _previous;
    std::shared_ptr<game::AssetLoader> _previousLoader;
};

} // namespace td_test
