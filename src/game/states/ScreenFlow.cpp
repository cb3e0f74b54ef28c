/*
 * Gathers the game's screen switching in one place. A Screen value is a factory that builds a
 * state only when called, so a fade can name its destination up front and create it at the switch.
 * The open helpers push dialogs as substates on the given state. go() is the single switch point
 * for these factories and refuses while a screen that met an unreadable pack is already heading to
 * the title. install() routes unreadable-pack reports to leaveForPack() and failed state creation
 * to a handler that falls back to the title. leave() and Exit::leave() combine the fade, the music
 * and the switch.
 */
#include "game/common/ScreenFlow.h"

#include <utility>

#include "game/AssetError.h"
#include "game/MyAssets.h"
#include "game/PackUnreadable.h"
#include "game/common/BlindEffect.h"
#include "game/common/SoundPlayer.h"
#include "game/states/EndRollState.h"
#include "game/states/InitializeState.h"
#include "game/states/GalleryStateU18.h"
#include "game/states/Hint1State.h"
#include "game/states/ShortClipState.h"
#include "game/states/SimpleNovelState.h"
#include "game/states/TDGameState.h"
#include "game/states/TitleState.h"
#include "game/states/TutorialState.h"
#include "game/states/sub/DialogState.h"
#include "game/states/sub/LoadState.h"
#include "game/states/sub/MessageLogState.h"
#include "game/states/sub/SaveState.h"
#include "game/states/sub/SettingsState.h"
#include "game/states/sub/ShireishitsuSceneState.h"
#include "gx/GxG.h"
#include "gx/GxGame.h"
#include "gx/util/GxClass.h"
#include "gx/util/GxTrace.h"

namespace game {

namespace {

// The last screen that met a pack it cannot read, and whether it left for
// the title (a title stays).
std::weak_ptr<gx::GxState> packMetOn;
// True only after a screen other than the title was sent to the title for the pack; a title that
// meets the pack clears it.
bool packLeft = false;

} // namespace

// Each factory captures its arguments by value, so they live until the factory runs, however late
// that is.
ScreenFlow::Screen ScreenFlow::title() {
    return [] { return gx::make<TitleState>(); };
}

ScreenFlow::Screen ScreenFlow::story(const std::string& scenario) {
    return [scenario] { return gx::make<SimpleNovelState>(scenario); };
}

ScreenFlow::Screen ScreenFlow::savedStory(int slot) {
    return [slot] { return gx::make<SimpleNovelState>(SimpleNovelState::kErrorScenario, -1, slot); };
}

ScreenFlow::Screen ScreenFlow::battle(const std::string& stage, bool overlook) {
    return [stage, overlook] { return gx::make<TDGameState>(stage, overlook); };
}

// The clip and its novel are built together when the factory runs; the novel is held by the clip
// until the clip hands it over.
ScreenFlow::Screen ScreenFlow::clip(const std::string& picture, const std::string& thenScenario) {
    return [picture, thenScenario] {
        return gx::make<ShortClipState>(picture, gx::make<SimpleNovelState>(thenScenario));
    };
}

ScreenFlow::Screen ScreenFlow::endRoll(int character) {
    return [character] { return gx::make<EndRollState>(character); };
}

ScreenFlow::Screen ScreenFlow::tutorial() {
    return [] { return gx::make<TutorialState>(); };
}

ScreenFlow::Screen ScreenFlow::hint() {
    return [] { return gx::make<Hint1State>(); };
}

// The player is moved into the lambda, so every screen made from this factory shares the same
// player.
ScreenFlow::Screen ScreenFlow::gallery(std::shared_ptr<SoundPlayer> player) {
    return [player = std::move(player)] { return gx::make<GalleryStateU18>(player); };
}

// Each open helper pushes a new substate on over, passing the callbacks along unchanged.
void ScreenFlow::openSaveWindow(gx::GxState& over, std::function<bool(int slot)> save) {
    over.openSubState(gx::make<SaveState>(std::move(save)));
}

void ScreenFlow::openLoadWindow(gx::GxState& over, std::function<bool(int slot)> load) {
    over.openSubState(gx::make<LoadState>(std::move(load)));
}

void ScreenFlow::openMessageLog(gx::GxState& over) { over.openSubState(gx::make<MessageLogState>()); }

void ScreenFlow::openSettings(gx::GxState& over, std::function<void()> onClose, std::function<void()> onBackToTitle) {
    over.openSubState(gx::make<SettingsState>(std::move(onClose), std::move(onBackToTitle)));
}

void ScreenFlow::openQuestion(gx::GxState& over, int width, int height, std::string message,
                              std::function<void(bool yes)> onAnswer) {
    over.openSubState(gx::make<DialogState>(width, height, std::move(message), std::move(onAnswer)));
}

void ScreenFlow::openBriefing(gx::GxState& over, const std::string& scenario, std::function<void()> onClose) {
    over.openSubState(gx::make<ShireishitsuSceneState>(scenario, std::move(onClose)));
}

void ScreenFlow::go(const Screen& to) {
    // The title asked for is where a screen that lost its pack goes.
    if (!to || leavingForPack()) return;
    // A null request would cancel one made earlier in the step.
    if (auto next = to()) gx::GxG::switchState(next);
}

// Asks the player's pardon for missing data and says the game returns to the title.
std::string ScreenFlow::cannotOpenMessage() {
    return "データが足りないため、画面を開けませんでした。\nタイトルに戻ります。";
}

// Says the game's data has changed and asks the player to restart the game.
std::string ScreenFlow::packChangedMessage() {
    return "ゲームのデータが変更されました。\nゲームを起動し直してください。";
}

// Only a PackUnreadable whose changed() is true gets the restart message; every other error, an
// unchanged unreadable pack included, gets the cannot-open message.
std::string ScreenFlow::boxAbout(const std::exception& error) {
    const auto* pack = dynamic_cast<const PackUnreadable*>(&error);
    return pack && pack->changed() ? packChangedMessage() : cannotOpenMessage();
}

// The message is chosen now and captured as a string, since the error is only a reference and may
// not outlive the factory.
ScreenFlow::Screen ScreenFlow::titleAfter(const std::exception& error) {
    return [message = boxAbout(error)] {
        auto title = gx::make<TitleState>();
        title->tellOnOpen(message);
        return title;
    };
}

// Reports of an unreadable pack arrive here. With no current screen the report is only traced;
// otherwise each screen reacts once.
void ScreenFlow::leaveForPack(const std::exception& error) {
    auto screen = gx::GxG::state();
    if (!screen) {
        gx::GxTrace::trace(std::string("The resource pack cannot be read: ") + error.what());
        return;
    }
    // A further report from the same screen, such as several assets failing in one step, is
    // ignored.
    if (packMetOn.lock() == screen) return;
    packMetOn = screen;
    const gx::GxState& current = *screen;
    const std::string name = gx::className(typeid(current));
    // A title is not replaced, since it is where the other screens are sent; it only shows the
    // message box.
    if (auto title = gx::cast<TitleState>(screen)) {
        packLeft = false;
        // Said once: a title opened for this reason already tells it.
        if (title->tellOnOpen(boxAbout(error)))
            gx::GxTrace::trace("Screen " + name + " goes on without what the pack cannot give: " + error.what());
        return;
    }
    gx::GxTrace::trace("Screen " + name + " cannot go on, back to the title: " + error.what());
    // The replacement title is built and switched to at once. packLeft then makes go() ignore any
    // switch this screen still requests.
    gx::GxG::switchState(titleAfter(error)());
    packLeft = true;
}

// True only while the current screen is the one sent away; once another screen is current,
// packMetOn no longer matches and go() works again.
bool ScreenFlow::leavingForPack() {
    auto screen = gx::GxG::state();
    return packLeft && screen && packMetOn.lock() == screen;
}

void ScreenFlow::install(gx::GxGame& game) {
    MyAssets::onPackUnreadable = &ScreenFlow::leaveForPack;
    // Returns the screen to show instead of the one whose create() threw. The first screen and the
    // title get null, since the title is itself the fallback.
    game.onStateCreateFailed = [](const gx::Ref<gx::GxState>& failed,
                                  const std::exception& error) -> gx::Ref<gx::GxState> {
        if (gx::cast<InitializeState>(failed) || gx::cast<TitleState>(failed)) return nullptr;
        // The story goes on past a clip it cannot show, as past a picture.
        // A pack that cannot be read gives the story nothing more either:
        // that clip goes to the title below, never to the next scene.
        if (auto clip = gx::cast<ShortClipState>(failed);
            clip && clip->nextState() && !dynamic_cast<const PackUnreadable*>(&error)) {
            if (auto* missing = dynamic_cast<const AssetError*>(&error)) {
                MyAssets::tellGoingOnWithout(
                    clip->clip(), "Clip \"" + clip->clip() + "\" cannot be shown; going on without it", *missing);
                return clip->nextState();
            }
        }
        // failed may be null; the trace then names the screen "?".
        const gx::GxState* shown = failed.get();
        const std::string name = shown ? gx::className(typeid(*shown)) : std::string("?");
        gx::GxTrace::trace("Screen " + name + " cannot open, back to the title: " + error.what());
        // The reason is for the developer, in the trace above; the player
        // reads Japanese only.
        return titleAfter(error)();
    };
}

// StopFirst stops the music now, before the fade. StopAtSwitch captures the player and stops the
// music just before go(). Keep captures no player. Without a positive fade or a blind, the switch
// happens at once.
void ScreenFlow::leave(const gx::Ref<BlindEffect>& blind, double fade, Screen to,
                       const std::shared_ptr<SoundPlayer>& player, Music music) {
    if (player && music == Music::StopFirst) player->stopMusic();
    auto finish = [player = music == Music::StopAtSwitch ? player : nullptr, to = std::move(to)] {
        if (player) player->stopMusic();
        go(to);
    };
    if (fade > 0 && blind)
        blind->fadeOut(fade, std::move(finish));
    else
        finish();
}

// True only on the first call, because exchange sets _taken and returns its old value.
bool ScreenFlow::Exit::take() { return !std::exchange(_taken, true); }

// A second call returns false and starts nothing, so input repeated during a fade has no effect.
bool ScreenFlow::Exit::leave(const gx::Ref<BlindEffect>& blind, double fade, Screen to,
                             const std::shared_ptr<SoundPlayer>& player, Music music) {
    if (!take()) return false;
    ScreenFlow::leave(blind, fade, std::move(to), player, music);
    return true;
}

} // namespace game
