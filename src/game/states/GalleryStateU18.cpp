/*
 * Builds the extras screen: a dimmed backdrop with snow, a heading, and flat buttons for back,
 * music, staff and back again, each reaching this state through a weak callback. Each page is
 * opened as a substate, and create() opens the music page at once. backToTitle() stops the music,
 * closes the open page and fades out through _exit, which lets only the first request through.
 */
#include "game/states/GalleryStateU18.h"

#include "game/MyAssets.h"
#include "game/common/KeyInput.h"
#include "game/common/Palette.h"
#include "game/common/SnowEffect.h"
#include "game/common/SoundPlayer.h"
#include "game/common/ui/FlatButton.h"
#include "game/states/sub/GalleryMusicState.h"
#include "game/states/sub/GalleryStaffState.h"
#include "gx/GxG.h"
#include "gx/input/keyboard/GxKey.h"
#include "gx/input/keyboard/GxKeyboard.h"
#include "gx/util/GxPoint.h"

namespace game {

namespace {

// Scroll factor 0 keeps the sprite fixed on screen whatever the camera does.
gx::Ref<gx::GxSprite> fixedSprite(double x, double y, const std::string& graphic) {
    auto s = gx::make<gx::GxSprite>(x, y, graphic);
    s->scrollFactor->set(0, 0);
    return s;
}

} // namespace

// When no player is given a new one is made, so _soundPlayer is never null until destroy().
GalleryStateU18::GalleryStateU18(std::shared_ptr<SoundPlayer> soundPlayer)
    : _soundPlayer(soundPlayer ? std::move(soundPlayer) : std::make_shared<SoundPlayer>()) {}

void GalleryStateU18::create() {
    gx::GxState::create();
    set_bgColor(0xFF000000);

    auto bg = MyAssets::spriteOrNothing(0, 0, "bg_kirakira");
    bg->set_alpha(0.2);
    add(bg);
    add(gx::make<SnowEffect>());
    auto cover = gx::make<gx::GxSprite>(0, 0);
    cover->makeGraphic(static_cast<int32_t>(gx::GxG::width), static_cast<int32_t>(gx::GxG::height),
                       Palette::kDarkNavyCover);
    add(cover);
    add(fixedSprite(20, 10, "img_gallery"));

    // Each button's click reaches this state through gx::weakCallback rather than a raw capture of
    // this.
    auto call = [this](void (GalleryStateU18::*method)()) { return gx::weakCallback(this, method); };
    add(gx::make<FlatButton>(550, 40, 50, 50, "", 40, call(&GalleryStateU18::backToTitle), "bc_alpha"));
    // The back icon is drawn over the first button, a 50x50 click area at the same spot.
    add(fixedSprite(550, 40, "img_back"));
    add(gx::make<FlatButton>(30, 190, 100, 40, "音楽", 23, call(&GalleryStateU18::openMusic), "bc_alpha"));
    add(gx::make<FlatButton>(30, 290, 100, 40, "製作", 23, call(&GalleryStateU18::openStaff), "bc_alpha"));
    add(gx::make<FlatButton>(30, 390, 100, 40, "戻る", 23, call(&GalleryStateU18::backToTitle), "bc_alpha"));

    // The music page is open from the start.
    openMusic();

    _blind = gx::make<BlindEffect>();
    add(_blind);
    _blind->fadeIn(0.5);
    // With persistentUpdate this state keeps updating while a page substate is open, so Escape
    // still works.
    persistentUpdate = true;
}

void GalleryStateU18::openMusic() { openSubState(gx::make<GalleryMusicState>(_soundPlayer)); }

void GalleryStateU18::openStaff() { openSubState(gx::make<GalleryStaffState>()); }

void GalleryStateU18::update() {
    gx::GxState::update();
    // Escape works on any page; repeated presses are absorbed by _exit.
    if (KeyInput::justPressed(gx::GxKey::ESCAPE)) backToTitle();
}

void GalleryStateU18::backToTitle() {
    if (!_blind || !_soundPlayer) return;  // destroyed meanwhile
    // The music is stopped here, before the fade, so Music::Keep below has nothing left to stop at
    // the switch.
    _soundPlayer->stopMusic();
    if (subState) subState->close();
    // One title only: a second Escape or click during the fade changes nothing.
    _exit.leave(_blind, 0.5, ScreenFlow::title(), nullptr, ScreenFlow::Music::Keep);
}

// With _blind and _soundPlayer cleared, a late backToTitle returns at its first check.
void GalleryStateU18::destroy() {
    gx::GxState::destroy();
    _blind = nullptr;
    _soundPlayer = nullptr;
}

} // namespace game
