#include "game/MyAssets.h"
#include "gx/GxError.h"

namespace game {

void MyAssets::initialize() {
    auto loader = std::make_shared<AssetLoader>();
    loader->load(RESOURCE_PATH);
    _loader = std::move(loader);
}

AssetLoader& MyAssets::loader() {
    if (!_loader) throw gx::Error("The resource pack is not open");
    return *_loader;
}

gx::Ref<gx::CachedGraphics> MyAssets::getBitmapData(const std::string& name) { return loader().getBitmapData(name); }
std::shared_ptr<platform::Sound> MyAssets::getSound(const std::string& name) { return loader().getSound(name); }
std::string MyAssets::getText(const std::string& name) { return loader().getText(name); }
bool MyAssets::has(const std::string& name) { return _loader && _loader->has(name); }

} // namespace game
