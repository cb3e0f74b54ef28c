/*
 * Fills the music room page, one row per entry in MusicDatas. Each row has a left-aligned button
 * that plays the track through the shared player and a composer caption. For i = 2 the button sits
 * at y 220 with the text "  3. " plus the name, and the caption at y 223.
 */
#include "game/states/sub/GalleryMusicState.h"

#include "game/common/MusicDatas.h"
#include "game/common/Palette.h"
#include "game/common/SoundPlayer.h"
#include "game/common/ui/FlatButton.h"
#include "gx/text/GxText.h"

namespace game {

GalleryMusicState::GalleryMusicState(std::shared_ptr<SoundPlayer> soundPlayer)
    : _soundPlayer(std::move(soundPlayer)) {}

void GalleryMusicState::create() {
    gx::GxSubState::create();
    // The player is borrowed weakly: the page must not keep it alive.
    for (int i = 0; i < MusicDatas::getNumMusic(); ++i) {
        std::string text = "  " + std::to_string(i + 1) + ". " + MusicDatas::getName(i);
        add(gx::make<FlatButton>(
            150, 150 + 35 * i, 470, 25, text, 16,
            gx::weakBind(_soundPlayer,
                         [i](const std::shared_ptr<SoundPlayer>& p) {
                             // The track starts at 0, loops from its loop timing, and replaces
                             // whatever the player is playing.
                             p->tryPlayMusic(MusicDatas::getAssetPath(i), MusicDatas::getLoopTiming(i), true);
                         }),
            "bc_alpha", "left"));
        // The caption sits 3 pixels below its button's top and overlaps its right part from x 420.
        auto composer = gx::make<gx::GxText>(420, 153 + 35 * i, 220, "composed by " + MusicDatas::getComposedName(i));
        composer->setFormat(std::string("font_default"), 11, 0xFFFFFFFF, std::string("left"));
        composer->setBorderStyle(gx::GxText::BORDER_SHADOW, Palette::kCaptionShadow, 1, 1);
        add(composer);
    }
}

void GalleryMusicState::destroy() {
    gx::GxSubState::destroy();
    _soundPlayer = nullptr;
}

} // namespace game
