#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/common/MusicVolumeWatch.h"
#include "game/novel/NovelScript.h"
#include "gx/group/GxGroup.h"

namespace game {

class Background;
class BlindEffect;
class Characters;
class FlatLabel;
class LinkList;
class SoundPlayer;
class TextWindow;

// The story's interpreter: owns the script cursor and the story's stage
// (background, characters, choices, text window, placeholder label, blind,
// music player). Each step it reads the player's input, then runs commands
// until one waits, marking every command it runs as read.
//
// A script fault at run time (undefined label or scenario, unknown function
// or animation, bad animation arguments, a choice list without a choice)
// stops the story for good with a message naming the scenario and the line.
// A pack that cannot be read (a jump to another scenario, a picture or a
// track after it was written over) is none: the story stops and the screen
// leaves for the title, which says why (ScreenFlow::leaveForPack).
class NovelEngine final : public gx::GxGroup {
public:
    using Function = std::function<void(NovelEngine& engine, const std::vector<std::string>& args)>;

    // Pointer area of the text window's buttons: a click there is not an advance.
    static constexpr int kButtonAreaLeft = 400;
    static constexpr int kButtonAreaTop = 375;
    static constexpr int kButtonAreaBottom = 399;
    // Commands one step may run before the story stops: a scenario that
    // loops without a wait or a choice would otherwise hold the step for ever.
    static constexpr int kMaxCommandsPerStep = 10000;

protected:
    GX_MADE_BY_MAKE;
    NovelEngine();

public:
    void postConstruct();

    void update() override;
    void destroy() override;
    // Back to the state of a newly made engine: new stage members, no
    // scenario, no error, no music; the next loadScript starts afresh.
    virtual void reset();

    virtual void addFunction(const std::string& name, Function function);
    // Loads a scenario and sets its cursor (-1: from the first line); the
    // blind fades in over a second. A missing scenario throws gx::Error.
    virtual void loadScript(const std::string& scenarioId, int index = -1);
    virtual void start() { _bWait = false; }
    virtual void setReady() { _bWait = false; }
    virtual void setWait() { _bWait = true; }
    virtual void shutdown() { _bShutdown = true; }
    // Writes the whole story into a save slot (1 to 81), then the read
    // marks; answers whether the slot was written. A failed write leaves the
    // slot as it was.
    virtual bool save(int slot);
    // Restores a story save slot; answers false (changing nothing) when the
    // slot is empty or its record is damaged, which is checked whole first.
    virtual bool load(int slot);

    virtual void setTextWindowText(const std::string& text, const std::string& name);
    virtual void addTextWindowText(const std::string& text);
    virtual void setTodoText(const std::string& text);
    virtual void setBackGroundColor(int32_t color);
    virtual void setBackgroundImage(const std::string& image, double duration);
    virtual void setFadeIn(double duration);
    virtual void setFadeOut(double duration);
    virtual void playSound(const std::string& id);
    virtual void playMusic(const std::string& id);
    virtual void stopMusic();
    virtual void shakeCamera(double intensity, double duration);
    virtual void doFlash();
    virtual void doFlash2();
    virtual void jumpTo(const std::string& label);
    virtual void superJumpTo(const std::string& scenarioId, const std::string& label);
    virtual void callFunction(const std::string& name, const std::vector<std::string>& args);
    virtual void setLinks(const std::vector<std::string>& links);
    virtual void onSelectLink(const std::string& id);
    virtual std::string getLastLinkId() const;
    virtual void setImage(const std::string& id, const std::string& image, int x, int y, double scale);
    virtual void setAnime(const std::string& id, const std::string& anime, std::vector<std::string> args);
    virtual void exitImage(const std::string& id);
    virtual void exitAllImage();
    virtual void updateTitle(const std::string& title);
    virtual void openSaveWindow();
    virtual void openLoadWindow();
    virtual void openLogWindow();
    virtual void openOptionsWindow();
    const gx::Ref<BlindEffect>& getBlind() const { return _blind; }

    // Stops the story with a message on screen and in the log.
    virtual void stopWithError(const std::string& message);

    bool isActive() const { return _bActive; }
    bool isWaiting() const { return _bWait; }
    bool isSelecting() const { return _bSelect; }
    bool isShutdown() const { return _bShutdown; }
    // The error that stopped the story, empty when none did.
    const std::string& error() const { return _error; }
    NovelScript* script() const { return _senario.get(); }
    const gx::Ref<TextWindow>& textWindow() const { return _textWindow; }
    const std::shared_ptr<SoundPlayer>& soundPlayer() const { return _soundPlayer; }
    const gx::Ref<Background>& background() const { return _background; }
    const gx::Ref<Characters>& characters() const { return _characters; }
    const gx::Ref<LinkList>& linkList() const { return _linkList; }
    const gx::Ref<FlatLabel>& todo() const { return _todo; }
    bool hasFunction(const std::string& name) const { return _functions.count(name) != 0; }

    // Splits at every ",", empty pieces kept ("" gives one empty string).
    static std::vector<std::string> splitArgs(const std::string& text);

protected:
    // Runs one command; throws gx::Error on a script fault.
    virtual void execute(const NovelCommand& command);
    virtual void updateInput();
    virtual void advance();

private:
    bool _bActive = true;
    bool _bWait = true;
    bool _bSelect = false;
    std::unique_ptr<NovelScript> _senario;
    gx::Ref<TextWindow> _textWindow;
    std::shared_ptr<SoundPlayer> _soundPlayer;
    gx::Ref<Background> _background;
    gx::Ref<Characters> _characters;
    gx::Ref<LinkList> _linkList;
    gx::Ref<BlindEffect> _blind;
    std::map<std::string, Function> _functions;
    gx::Ref<FlatLabel> _todo;
    bool _bShutdown = false;
    std::string _error;
    // Scenario lines whose unknown command was already logged.
    std::set<std::pair<std::string, int>> _unknownLogged;
    MusicVolumeWatch _musicVolumeWatch;

    void runCommands();
    void onOptionsClosed();
    void onBackToTitle();
};

} // namespace game
