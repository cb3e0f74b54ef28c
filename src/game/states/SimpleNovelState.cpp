/*
 * Runs one story on a NovelEngine that this screen owns. create() builds and adds the engine, then
 * begin() either restores a save slot or loads and starts a scenario through tryStart(). If that
 * fails it falls back to the error scenario, then to the title. restart() clears overlays and
 * between-screen state, resets the same engine and runs begin() again.
 */
#include "game/states/SimpleNovelState.h"

#include "game/PackUnreadable.h"
#include "game/Reg.h"
#include "game/common/Palette.h"
#include "game/common/ScreenFlow.h"
#include "game/novel/system/NovelEngine.h"
#include "gx/GxG.h"
#include "gx/GxGame.h"
#include "gx/GxSubState.h"
#include "gx/util/GxTrace.h"

namespace game {

SimpleNovelState::SimpleNovelState(std::string script, int index, int slot)
    : _script(std::move(script)), _index(index), _slot(slot) {}

// start() runs only after loadScript succeeds. An unreadable pack is caught before the general
// case, so the caller can tell it apart and skip a retry from that same pack.
bool SimpleNovelState::tryStart(const std::string& script, int index, std::optional<PackUnreadable>& packFault) {
    try {
        _novelEngine->loadScript(script, index);
    } catch (const PackUnreadable& e) {
        gx::GxTrace::trace(std::string("The story cannot start: ") + e.what());
        packFault = e;
        return false;
    } catch (const std::exception& e) {
        gx::GxTrace::trace(std::string("The story cannot start: ") + e.what());
        return false;
    }
    _novelEngine->start();
    return true;
}

void SimpleNovelState::create() {
    gx::GxState::create();
    set_bgColor(Palette::kDarkNavy);
    _novelEngine = gx::make<NovelEngine>();
    add(_novelEngine);
    begin();
}

void SimpleNovelState::begin() {
    std::optional<PackUnreadable> packFault;
    if (_slot != -1) {
        if (_novelEngine->load(_slot)) return;
        gx::GxTrace::trace("Story save slot " + std::to_string(_slot) + " is missing or unused: playing \"" +
                           kErrorScenario + "\"");
        // With _script now equal to kErrorScenario, the retry after the first tryStart is skipped,
        // so the error scenario is tried only once.
        _script = kErrorScenario;
        _index = -1;
    }
    if (tryStart(_script, _index, packFault)) return;
    if (!packFault && _script != kErrorScenario && tryStart(kErrorScenario, -1, packFault)) return;
    // The error scenario lies in the same pack: the title says why instead.
    if (packFault) {
        ScreenFlow::go(ScreenFlow::titleAfter(*packFault));
        return;
    }
    gx::GxTrace::trace("Without \"" + kErrorScenario + "\" the story returns to the title");
    ScreenFlow::go(ScreenFlow::title());
}

void SimpleNovelState::restart(const std::string& script, int index) {
    Reg::saveAlreadies();
    if (subState) {
        gx::Ref<gx::GxSubState> sub = subState;
        // subState is cleared before destroy() so nothing reaches the overlay while it is torn
        // down; the local ref keeps it alive through the call.
        subState = nullptr;
        sub->destroy();
    }
    _requestedSubState = nullptr;
    _requestSubStateReset = false;
    gx::GxG::game->clearBetweenStates();
    set_bgColor(Palette::kDarkNavy);
    _script = script;
    _index = index;
    // Slot -1 makes begin() skip the slot restore and load the given script directly.
    _slot = -1;
    _novelEngine->reset();
    begin();
}

void SimpleNovelState::destroy() {
    Reg::saveAlreadies();
    gx::GxState::destroy();
    _novelEngine = nullptr;
}

} // namespace game
