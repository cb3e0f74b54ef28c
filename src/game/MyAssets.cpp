/*
 * Puts the shared pack loader behind static calls: initialize opens and installs it, and the
 * getters forward to it, throwing gx::Error while none is open. pictureOrNone and spriteOrNothing
 * turn a missing or undecodable picture into null or a hidden sprite. Missing-asset notices are
 * traced once per name per screen, and the screen last seen is held weakly.
 */
#include "game/MyAssets.h"
#include "game/AssetError.h"
#include "game/PackUnreadable.h"
#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/GxSprite.h"
#include "gx/GxState.h"
#include "gx/util/GxTrace.h"

#include <utility>

namespace game {

void MyAssets::initialize() {
    auto loader = std::make_shared<AssetLoader>();
    loader->load(RESOURCE_PATH);
    setLoader(std::move(loader));
}

AssetLoader& MyAssets::loader() {
    if (!_loader) throw gx::Error("The resource pack is not open");
    return *_loader;
}

gx::Ref<gx::CachedGraphics> MyAssets::getBitmapData(const std::string& name) { return loader().getBitmapData(name); }
std::shared_ptr<platform::Sound> MyAssets::getSound(const std::string& name) { return loader().getSound(name); }
std::string MyAssets::getText(const std::string& name) { return loader().getText(name); }
bool MyAssets::has(const std::string& name) { return _loader && _loader->has(name); }

void MyAssets::tellGoingOnWithout(const std::string& name, const std::string& line, const std::exception& error) {
    // A pack that cannot be read leaves no screen anything to go on with.
    if (dynamic_cast<const PackUnreadable*>(&error)) {
        if (onPackUnreadable)
            onPackUnreadable(error);
        else
            gx::GxTrace::trace(std::string("The resource pack cannot be read: ") + error.what());
        return;
    }
    auto screen = gx::GxG::state();
    // A different screen, compared by pointer with the one remembered, starts the told set afresh,
    // so each screen reports a gap once.
    if (screen != _toldOn.lock()) {
        _told.clear();
        _toldOn = screen;
    }
    // insert answers false for a name already told on this screen, so repeats stay silent.
    if (!_told.insert(name).second) return;
    gx::GxTrace::trace(line + ": " + error.what());
}

gx::Ref<gx::CachedGraphics> MyAssets::pictureOrNone(const std::string& name) {
    try {
        return getBitmapData(name);
    } catch (const AssetError& e) {
        tellGoingOnWithout(name, "Picture \"" + name + "\" cannot be shown; going on without it", e);
        return nullptr;
    }
}

gx::Ref<gx::GxSprite> MyAssets::spriteOrNothing(double x, double y, const std::string& name) {
    auto sprite = gx::make<gx::GxSprite>(x, y);
    if (auto picture = pictureOrNone(name)) {
        sprite->loadGraphic(picture);
    } else {
        sprite->set_visible(false);
        // Inactive as well as hidden, so the empty sprite is not updated until a screen turns it
        // back on.
        sprite->set_active(false);
    }
    return sprite;
}

} // namespace game
