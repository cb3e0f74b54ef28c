#include "game/novel/system/StoryPicture.h"

#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/system/GxAssets.h"

namespace game {

gx::Ref<gx::GxSprite> makeStoryPicture(const std::string& name) {
    auto sprite = gx::make<gx::GxSprite>(0, 0);
    // Cached under the pack name, so a picture shown again is not decoded again.
    const std::string key = "story:" + name;
    if (gx::GxG::bitmap && gx::GxG::bitmap->checkCache(key)) {
        sprite->loadGraphic(gx::GxG::bitmap->get(key));
        return sprite;
    }
    auto bitmap = gx::GxAssets::getBitmapData(name);
    if (!bitmap) throw gx::Error("There is no story picture named \"" + name + "\"");
    sprite->loadGraphic(bitmap, false, 0, 0, false, key);
    return sprite;
}

} // namespace game
