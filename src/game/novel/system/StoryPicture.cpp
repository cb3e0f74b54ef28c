#include "game/novel/system/StoryPicture.h"

#include "game/MyAssets.h"

namespace game {

gx::Ref<gx::GxSprite> makeStoryPicture(const std::string& name) {
    // The pack's picture comes as a graphics cache entry, so a picture shown
    // again is not decoded again.
    auto entry = MyAssets::getBitmapData(name);
    auto sprite = gx::make<gx::GxSprite>(0, 0);
    sprite->loadGraphic(entry);
    return sprite;
}

gx::Dynamic alphaTo(double alpha) {
    gx::Dynamic v = gx::Dynamic::object();
    v.set("alpha", alpha);
    return v;
}

} // namespace game
