#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "gx/GxRef.h"

namespace gx {
class GxGame;
class GxState;
}

namespace game {

class BlindEffect;
class SoundPlayer;

// The one door between screens: the story, the battles and the screens name
// where they go, and only this module knows the screens that take them
// there. The story and the battle open their overlays through it as well, so
// that they include no screen; the screens (the title, the battle screen,
// the gallery) open their own overlays directly. It is declared below the
// story and the battle, which include it, and made above them, with the
// screens.
class ScreenFlow {
public:
    // A screen to switch to, made when the switch happens. One that answers
    // null switches nowhere.
    using Screen = std::function<gx::Ref<gx::GxState>()>;

    static Screen title();
    // A scenario from its start.
    static Screen story(const std::string& scenario);
    // The story as a save slot left it.
    static Screen savedStory(int slot);
    // A stage "1" to "6"; with `overlook` the camera first pans down the field.
    static Screen battle(const std::string& stage, bool overlook = true);
    // A picture clip with music, then the scenario.
    static Screen clip(const std::string& picture, const std::string& thenScenario);
    // The staff roll with one ending's character (0 to 4).
    static Screen endRoll(int character);
    // How to play, then the hint, then the first stage.
    static Screen tutorial();
    static Screen hint();
    // The extras, with the player whose music goes on playing there.
    static Screen gallery(std::shared_ptr<SoundPlayer> player);

    // The overlays, each opened over `over` (a screen or an overlay) at its
    // next step.

    // The save window: each confirmed save calls `save` with the slot (1 to
    // 81), which answers whether it was written.
    static void openSaveWindow(gx::GxState& over, std::function<bool(int slot)> save);
    // The load window: a load that `load` answers as done closes it.
    static void openLoadWindow(gx::GxState& over, std::function<bool(int slot)> load);
    static void openMessageLog(gx::GxState& over);
    // The settings: `onClose` once they are saved, `onBackToTitle` for their
    // back-to-title button.
    static void openSettings(gx::GxState& over, std::function<void()> onClose, std::function<void()> onBackToTitle);
    // A yes/no box of that size; `onAnswer` gets the answer once.
    static void openQuestion(gx::GxState& over, int width, int height, std::string message,
                             std::function<void(bool yes)> onAnswer);
    // The briefing that plays `scenario` before a battle; `onClose` starts it.
    static void openBriefing(gx::GxState& over, const std::string& scenario, std::function<void()> onClose);

    // Switches at the end of this step; nowhere while the running screen
    // leaves for the title because the pack cannot be read (leaveForPack).
    static void go(const Screen& to);

    // Makes `game` answer a screen that cannot open (a picture or map its
    // pack lacks, say) with the title and a box telling the player so, and
    // the reason in the trace, never an exit. A clip whose picture the pack
    // cannot give is passed over instead: the screen after it opens. The
    // first screens (start-up and the title itself) have no title to fall
    // back on: their errors go on to the start-up error path. Makes a pack
    // that MyAssets cannot read send the running screen to the title as well
    // (leaveForPack).
    static void install(gx::GxGame& game);
    // What the box on the title says about such a screen.
    static std::string cannotOpenMessage();
    // What it says when the pack was written over with other bytes while the
    // game ran: nothing can be read until the game starts again.
    static std::string packChangedMessage();
    // The box's text for a screen that could not go on for `error`.
    static std::string boxAbout(const std::exception& error);
    // The title with that box.
    static Screen titleAfter(const std::exception& error);
    // The running screen met a pack that cannot be read (PackUnreadable: it
    // was written over since it was opened, say). Nothing more comes from it,
    // so no screen can go on without what it asked for: the screen gives way
    // to the title with the box, as one that cannot open, and the reason
    // goes to the trace, once however often the screen meets it. A title
    // shows the box itself. A fault of the pack is none of the script's.
    static void leaveForPack(const std::exception& error);
    // Whether the running screen is on its way to the title for that.
    static bool leavingForPack();

    // What becomes of the leaving screen's music.
    enum class Music { Keep, StopFirst, StopAtSwitch };
    // Covers the screen with the blind over `fade` seconds, then switches;
    // without a fade or a blind it switches now. The fade holds the player,
    // never the screen: a fade dropped with its screen switches nowhere.
    static void leave(const gx::Ref<BlindEffect>& blind, double fade, Screen to,
                      const std::shared_ptr<SoundPlayer>& player = nullptr, Music music = Music::StopAtSwitch);

    // A screen's way out, taken once: a second click, key or timer while the
    // screen leaves changes nothing.
    class Exit {
    public:
        // True the first time only.
        bool take();
        bool taken() const { return _taken; }
        // take(), then ScreenFlow::leave; false (and nothing done) once taken.
        bool leave(const gx::Ref<BlindEffect>& blind, double fade, Screen to,
                   const std::shared_ptr<SoundPlayer>& player = nullptr, Music music = Music::StopAtSwitch);

    private:
        bool _taken = false;
    };
};

} // namespace game
