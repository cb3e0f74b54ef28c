#include "game/states/TitleState.h"
#include "game/MyAssets.h"
#include "game/Reg.h"
#include "gx/GxRef.h"
#include "gx/GxSprite.h"
#include "platform/Sound.h"
#include "platform/SoundChannel.h"
#include "platform/SoundTransform.h"

#include <string>

namespace game {

void TitleState::create() {
    set_bgColor(0xFF101B3A);
    Reg::loadAlreadies();
    Reg::resetStory();
    add(gx::make<gx::GxSprite>(0, 0, MyAssets::getBitmapData("bg_title")));
    const char* buttons[] = {"newgame", "continue", "option", "cgAlbum", "shutdown"};
    for (int i = 0; i < 5; ++i) {
        auto b = gx::make<gx::GxSprite>(240, 220 + 50 * i);
        b->loadGraphic(std::string(buttons[i]), true, 166, 40);
        add(b);
    }
    if (auto music = MyAssets::getSound("bgm_04"))
        _music = music->play(0, 0x7FFFFFFF, platform::SoundTransform(Reg::getMusicVolume(), 0));
}

void TitleState::destroy() {
    if (_music) _music->stop();
    _music.reset();
    gx::GxState::destroy();
}

} // namespace game
