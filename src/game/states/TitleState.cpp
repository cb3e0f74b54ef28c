/*
 * Builds the title screen in create(): the kept picture, five picture buttons, the version caption
 * and a blind that fades in. A notice box can be queued by tellOnOpen() before or after create().
 * Each button handler first checks reacts(), and handlers that leave call startLeaving() and then
 * _exit, so only one departure happens. The overlays for continue and settings hide the buttons
 * and show them again from their close callbacks. destroy() clears the refs, which makes reacts()
 * false for any late callback.
 */
#include "game/states/TitleState.h"

#include "game/ApplicationMain.h"
#include "game/MyAssets.h"
#include "game/Reg.h"
#include "gx/util/GxSave.h"
#include "game/common/BlindEffect.h"
#include "game/common/Palette.h"
#include "game/common/SoundPlayer.h"
#include "game/common/ui/FlatDialog.h"
#include "game/common/ui/FlatNotice.h"
#include "game/novel/system/SaveSlots.h"
#include "game/states/sub/LoadState.h"
#include "game/states/sub/SettingsState.h"
#include "gx/GxG.h"
#include "gx/GxSprite.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"
#include "gx/ui/GxButton.h"
#include "gx/util/GxPoint.h"
#include "gx/util/GxTrace.h"
#include "platform/app/Lib.h"

namespace game {

void TitleState::create() {
    gx::GxState::create();
    set_bgColor(Palette::kDarkNavy);

    // The read marks are loaded and the story state reset each time the title opens.
    Reg::loadAlreadies();
    Reg::resetStory();

    _soundPlayer = std::make_shared<SoundPlayer>();
    _blind = gx::make<BlindEffect>();

    // Added first, so the picture lies under everything else.
    add(keptPicture());

    auto handler = [this](void (TitleState::*method)()) { return gx::weakCallback(this, method); };
    _buttons = gx::make<gx::GxGroup>();
    const struct {
        const char* id;
        int y;
        void (TitleState::*method)();
    } buttons[] = {{"newgame", 220, &TitleState::onNewGame},
                   {"continue", 270, &TitleState::onContinue},
                   {"option", 320, &TitleState::onOption},
                   {"cgAlbum", 370, &TitleState::onCgAlbum},
                   {"shutdown", 420, &TitleState::onShutdown}};
    // Buttons stand at x 240, one every 50 pixels from y 220 to 420, each graphic cut into 166×40
    // frames.
    for (const auto& b : buttons) {
        auto button = gx::make<gx::GxButton>(240, b.y, std::nullopt, handler(b.method));
        _buttons->add(button);
        button->loadGraphic(std::string(b.id), true, 166, 40);
    }

    // The program's own version, padded as the corner caption shows it.
    _version = gx::make<gx::GxText>(580, 450, 0, std::string("  ") + ApplicationMain::VERSION + "  \n", 12);
    _version->setFormat(std::string("font_default"), 12, 0xFFFFFFFF, std::string("left"),
                        gx::GxText::BORDER_SHADOW, Palette::kCaptionShadow);
    _version->setBorderStyle(gx::GxText::BORDER_SHADOW, Palette::kCaptionShadow, 1, 1);
    add(_version);
    add(_buttons);
    // The blind is added last so its fade covers every other item.
    add(_blind);

    // Set only once the buttons exist; a message queued before this point is shown here.
    _canTell = true;
    if (!_toTell.empty()) showNotice();

    _blind->fadeIn(2.0);
    _soundPlayer->tryPlayMusic(kMusic, 0, true);
}

namespace {

constexpr const char* kPicture = "bg_title";
// The pack the kept picture came from.
std::weak_ptr<AssetLoader> pictureFrom;

} // namespace

gx::Ref<gx::GxSprite> TitleState::keptPicture() {
    auto cache = gx::GxG::bitmap;
    // An expired or never-set pictureFrom locks to null, so any open pack counts as changed. The
    // stale bitmap is unpinned and dropped so the sprite reloads from the current pack.
    if (cache && pictureFrom.lock() != MyAssets::currentLoader()) {
        if (auto old = cache->get(kPicture)) {
            old->persist = false;
            cache->remove(std::string(kPicture));
        }
    }
    auto sprite = MyAssets::spriteOrNothing(0, 0, kPicture);
    // The bitmap is pinned only when the cache actually holds one, and the pack it came from is
    // recorded.
    if (auto entry = cache ? cache->get(kPicture) : nullptr; entry && entry->bitmap) {
        entry->persist = true;
        pictureFrom = MyAssets::currentLoader();
    }
    return sprite;
}

bool TitleState::tellOnOpen(std::string message) {
    // A repeat of the current message is refused while it cannot show yet or while the box already
    // shows it. Once the box has closed, the same message is accepted again.
    if (message.empty() || (message == _toTell && (!_canTell || notice()))) return false;
    _toTell = std::move(message);
    if (_canTell && _buttons) showNotice();
    return true;
}

void TitleState::showNotice() {
    // The box is made once and reused; showing it disables the buttons until onNoticeClosed.
    if (!_notice) {
        _notice =
            gx::make<FlatNotice>(kNoticeWidth, kNoticeHeight, gx::weakCallback(this, &TitleState::onNoticeClosed));
        // Wrapped to the box: the reason is a line of the program's own.
        _notice->message()->set_wordWrap(true);
        _notice->message()->set_fieldWidth(kNoticeWidth - 2 * FlatDialog::kMargin);
        add(_notice);
    }
    _notice->show(_toTell);
    _buttons->set_active(false);
}

gx::Ref<FlatNotice> TitleState::notice() const { return _notice && _notice->visible() ? _notice : nullptr; }

void TitleState::onNoticeClosed() {
    // The buttons stay disabled if a leaving fade has started meanwhile.
    if (_buttons && !_exit.taken()) _buttons->set_active(true);
}

// The null checks catch a screen that destroy() has already cleared.
bool TitleState::reacts() const { return !_exit.taken() && _blind && _buttons && _soundPlayer; }

void TitleState::startLeaving() {
    if (_buttons) _buttons->set_active(false);
}

void TitleState::onNewGame() {
    if (!reacts()) return;
    startLeaving();
    // The blind fades out over 2.0 before the story opens at "sc_01".
    _exit.leave(_blind, 2.0, ScreenFlow::story("sc_01"), _soundPlayer);
}

void TitleState::onContinue() {
    if (!reacts()) return;
    _buttons->set_visible(false);
    // Both callbacks hold the screen weakly and do nothing once it is gone.
    std::weak_ptr<gx::GxBasic> weakSelf = weak_from_this();
    auto loadAction = [weakSelf](int slot) {
        auto me = std::static_pointer_cast<TitleState>(weakSelf.lock());
        if (!me || !me->_soundPlayer) return false;
        std::string problem;
        // The slot is read before leaving; on false the overlay stays open, since LoadState closes
        // only on a true answer.
        if (!SaveSlots::read(slot, &problem)) {
            gx::GxTrace::trace("Story save slot " + std::to_string(slot) + " cannot be continued: " + problem);
            return false;
        }
        me->startLeaving();
        me->_exit.leave(nullptr, 0, ScreenFlow::savedStory(slot), me->_soundPlayer);
        return true;
    };
    auto onClose = [weakSelf] {
        auto me = std::static_pointer_cast<TitleState>(weakSelf.lock());
        // This also runs after a successful load, because LoadState then closes; the buttons
        // reappear but startLeaving() has already disabled them.
        if (me && me->_buttons) me->_buttons->set_visible(true);
    };
    openSubState(gx::make<LoadState>(loadAction, onClose));
}

void TitleState::onOption() {
    if (!reacts()) return;
    _buttons->set_visible(false);
    // Records the music volume so onSettingsClosed can tell whether it changed.
    _musicVolumeWatch.start();
    // The title is already the current screen: closing is all going back
    // takes, and the close runs what the close callback does.
    auto onBackTitle = gx::weakBind(this, [](const gx::Ref<TitleState>& me) {
        if (me->subState) me->subState->close();
    });
    openSubState(gx::make<SettingsState>(gx::weakCallback(this, &TitleState::onSettingsClosed), onBackTitle));
}

void TitleState::onSettingsClosed() {
    if (!_soundPlayer) return;  // destroyed meanwhile
    _buttons->set_visible(true);
    // The volume setter restarts the playing track at its loop point (0).
    _soundPlayer->setMusicVolume(Reg::getMusicVolume());
    // A changed volume stops the track and plays it again from 0.
    if (_musicVolumeWatch.changed()) {
        _soundPlayer->stopMusic();
        _soundPlayer->tryPlayMusic(kMusic, 0, true);
    }
    // Reg::saveSystemData runs inside this guard's scope.
    gx::GxSave::WriteInBackground offTheStep;
    Reg::saveSystemData();
}

void TitleState::onCgAlbum() {
    if (!reacts()) return;
    startLeaving();
    // The gallery takes this screen's player, so the title music goes on.
    _exit.leave(_blind, 0.5, ScreenFlow::gallery(_soundPlayer), nullptr, ScreenFlow::Music::Keep);
}

void TitleState::onShutdown() {
    if (!reacts()) return;
    startLeaving();
    // Marks the exit taken, so reacts() refuses every later press.
    _exit.take();
    // Ends the main loop after this frame; the program exits with 0.
    platform::Lib::close();
}

void TitleState::destroy() {
    gx::GxState::destroy();
    _blind = nullptr;
    _buttons = nullptr;
    _notice = nullptr;
    _version = nullptr;
    _soundPlayer = nullptr;
}

} // namespace game
