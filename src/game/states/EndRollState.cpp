/*
 * Runs the staff roll. create() stacks the credit lines in one column starting below the screen,
 * each moving upward at kSpeed, and layers a faint backdrop, three portraits of the chosen
 * character, snow, a dimming cover and the text. update() watches the last line, the closing
 * message. When it reaches kStopY, update() halts it and makes it pulse, and from then on a key
 * press fades out to the title through _exit. Until then a press speeds every line up to
 * kFastSpeed and swaps the portrait, and a release restores both. create() also marks the game
 * cleared and saves it.
 */
#include "game/states/EndRollState.h"

#include <algorithm>

#include "game/MyAssets.h"
#include "game/Reg.h"
#include "gx/util/GxSave.h"
#include "game/common/Credits.h"
#include "game/common/Palette.h"
#include "game/common/SnowEffect.h"
#include "game/common/SoundPlayer.h"
#include "gx/GxG.h"
#include "gx/input/keyboard/GxKey.h"
#include "gx/input/keyboard/GxKeyboard.h"
#include "gx/tweens/GxTween.h"
#include "gx/tweens/misc/VarTween.h"
#include "gx/util/GxPoint.h"

namespace game {

// One row per character, chosen by _nCharacter. Column 0 is loaded as the face shown at the start,
// column 1 as the face faded in while a key is held, and column 2 as the face faded in on release.
const std::array<std::array<const char*, 3>, 5> EndRollState::_chSprites = {{
    {"ch_1_egao", "ch_1_odoroki", "ch_1_jitome"},
    {"ch_2_dere", "ch_2_ikari", "ch_2_yorokobi"},
    {"ch_3_egao", "ch_3_awate", "ch_3_egao"},
    {"ch_4_egao_tere", "ch_4_komari_tere", "ch_4_kihon_tere"},
    {"ch_5_e", "ch_5_g", "ch_5_h"},
}};

namespace {

// The keys that count for speeding up, swapping faces and leaving; any one of them is enough.
const int32_t kKeys[] = {gx::GxKey::ENTER, gx::GxKey::ESCAPE, gx::GxKey::SPACE, gx::GxKey::CONTROL};

// True when any of kKeys is in the given status this step; false when there is no keyboard.
bool anyKey(int32_t status) {
    if (!gx::GxG::keys) return false;
    for (int32_t k : kKeys)
        if (gx::GxG::keys->checkStatus(k, status)) return true;
    return false;
}

// Tweens only alpha toward the target over the duration with the given tween type; a null sprite
// is ignored.
void tweenAlpha(const gx::Ref<gx::GxSprite>& sprite, double to, double duration, int type) {
    if (!sprite) return;
    gx::Dynamic target = gx::Dynamic::object();
    target.set("alpha", to);
    gx::TweenOptions o;
    o.type = type;
    gx::GxTween::tween(sprite, target, duration, o);
}

} // namespace

// Characters out of range are held to the nearest row, so _chSprites is always indexed in range: 7
// becomes 4 and -1 becomes 0.
EndRollState::EndRollState(int nCharacter) : _nCharacter(std::clamp(nCharacter, 0, 4)) {}

// Every line is at x 100, white, left-aligned, with a 1-pixel shadow, and moves up at kSpeed from
// the start. It is also kept in _texts so that setSpeed reaches it.
gx::Ref<gx::GxText> EndRollState::makeText(double y, const std::string& text) {
    auto t = gx::make<gx::GxText>(100, y, 0, text, 19);
    t->setFormat(std::string("font_default"), 19, 0xFFFFFFFF, std::string("left"));
    t->setBorderStyle(gx::GxText::BORDER_SHADOW, Palette::kCaptionShadow, 1, 1);
    t->set_moves(true);
    t->velocity->y = kSpeed;
    _textGroup->add(t);
    _texts.push_back(t);
    return t;
}

void EndRollState::create() {
    gx::GxState::create();
    set_bgColor(0xFF000000);

    _textGroup = gx::make<gx::GxTypedGroup<gx::GxText>>();
    // The first line starts at y 480, the screen's bottom edge. Each following line sits its
    // block's height below the last, truncated to whole pixels: heights 40 and 60.5 put the lines
    // at 480, 520 and 580.
    double y = 480;
    for (const auto& b : Credits::staffs()) {
        makeText(y, b.text);
        y = static_cast<int>(b.height + y);
    }
    // The message is made last, so it is the lowest line and reaches kStopY only after every staff
    // line has passed it.
    _message = makeText(y, Credits::kMessage);

    auto bg = MyAssets::spriteOrNothing(0, 0, "bg_kirakira");
    bg->set_alpha(0.2);
    add(bg);
    // The cover is added after the portraits and the snow, so it dims them, while the text group
    // added after it stays bright.
    auto cover = gx::make<gx::GxSprite>(0, 0);
    cover->makeGraphic(640, 480, Palette::kDarkNavyCover);

    const auto& row = _chSprites[static_cast<size_t>(_nCharacter)];
    _charaKihon = MyAssets::spriteOrNothing(320, 0, row[0]);
    _charaIkari = MyAssets::spriteOrNothing(320, 0, row[1]);
    _charaTere = MyAssets::spriteOrNothing(320, 0, row[2]);
    add(_charaKihon);
    add(_charaIkari);
    add(_charaTere);
    add(gx::make<SnowEffect>());
    add(cover);
    add(_textGroup);

    // Added last, so the fade-in covers everything.
    _blind = gx::make<BlindEffect>();
    add(_blind);
    _blind->fadeIn(1.0);

    // Only the start face is visible; the other two appear only through showFace.
    _charaKihon->set_alpha(1);
    _charaIkari->set_alpha(0);
    _charaTere->set_alpha(0);

    _soundPlayer = std::make_shared<SoundPlayer>();
    _soundPlayer->tryPlayMusic(kMusic, 0, false);

    // Set before the save so that the cleared flag is part of what is written.
    Reg::bClear = true;
    gx::GxSave::WriteInBackground offTheStep;  // queued: the roll's first step does not wait for the disk
    Reg::saveSystemData();
}

// Lines that have no velocity are skipped.
void EndRollState::setSpeed(double vy) {
    for (const auto& t : _texts)
        if (t && t->velocity) t->velocity->y = vy;
}

// When held, the held-key face fades in and the release face fades out over 0.16 s; when released,
// the reverse. The start face stays underneath at full alpha.
void EndRollState::showFace(bool held) {
    tweenAlpha(_charaTere, held ? 0 : 1, 0.16, gx::GxTween::ONESHOT);
    tweenAlpha(_charaIkari, held ? 1 : 0, 0.16, gx::GxTween::ONESHOT);
}

void EndRollState::update() {
    gx::GxState::update();
    // Nothing runs once destroy() has cleared the message or the blind.
    if (!_message || !_blind) return;

    // This test comes before the stop test below, so a press in the very step the message stops
    // neither leaves nor speeds anything up. _exit.taken() keeps the fade to a single one.
    if (_bFinish && !_exit.taken() && anyKey(gx::GxKey::JUST_PRESSED))
        _exit.leave(_blind, 2.0, ScreenFlow::title(), _soundPlayer);
    // Only the message is halted; the staff lines keep their velocity. Its alpha then pulses
    // toward 0.5 and back.
    if (!_bFinish && _message->y <= kStopY) {
        _message->velocity->y = 0;
        _bFinish = true;
        tweenAlpha(_message, 0.5, 0.6, gx::GxTween::PINGPONG);
    }
    if (!_bFinish && anyKey(gx::GxKey::JUST_PRESSED)) {
        setSpeed(kFastSpeed);
        showFace(true);
    }
    // After the roll has finished, a release still swaps the face back but no longer changes any
    // speed.
    if (anyKey(gx::GxKey::JUST_RELEASED)) {
        if (!_bFinish) setSpeed(kSpeed);
        showFace(false);
    }
}

// Drops every reference and stops the music, so the sprites and the player are released along with
// the state.
void EndRollState::destroy() {
    gx::GxState::destroy();
    _message = nullptr;
    _blind = nullptr;
    _textGroup = nullptr;
    _texts.clear();
    _charaKihon = _charaIkari = _charaTere = nullptr;
    if (_soundPlayer) _soundPlayer->stopMusic();
    _soundPlayer = nullptr;
}

} // namespace game
