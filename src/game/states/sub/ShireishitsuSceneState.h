#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/common/BlindEffect.h"
#include "game/common/SoundPlayer.h"
#include "game/novel/NovelScript.h"
#include "game/novel/system/MiniTextWindow.h"
#include "gx/GxSubState.h"

namespace game {

// The briefing in the command room before a battle: a picture, its own
// looping music and a few lines typed into the small window. It plays its
// scenario itself (text lines and waits; anything else is only marked
// read), and ends with a fade, after which the close callback starts the
// battle.
class ShireishitsuSceneState final : public gx::GxSubState {
public:
    // Where the window's skip button lies on the screen: a click there does
    // not advance the text.
    static constexpr double kSkipLeft = 540;
    static constexpr double kSkipTop = 375;
    static constexpr double kSkipBottom = 399;

protected:
    GX_MADE_BY_MAKE;
    ShireishitsuSceneState(std::string senario, std::function<void()> onClose);

public:
    void create() override;
    void update() override;
    // Calls the close callback once, stops the music, and closes.
    void close() override;
    // Writes the read marks, then lets everything go.
    void destroy() override;

    // Ends the scene: completes the typing and fades out; only the first
    // call counts. Also the skip button's action.
    virtual void startGame();

    const gx::Ref<MiniTextWindow>& textWindow() const { return _textWindow; }
    const gx::Ref<BlindEffect>& blind() const { return _blind; }
    const std::shared_ptr<SoundPlayer>& soundPlayer() const { return _soundPlayer; }
    const std::unique_ptr<NovelScript>& script() const { return _script; }
    bool isWaiting() const { return _bWait; }
    bool isWindowShown() const { return _bActive; }
    bool isShuttingDown() const { return _bShutdown; }

protected:
    virtual void updateInput();
    virtual void setTextWindowText(const std::string& text, const std::string& name);

private:
    bool advanceRequested() const;

    std::string _senario;
    gx::Ref<BlindEffect> _blind;
    std::shared_ptr<SoundPlayer> _soundPlayer;
    std::unique_ptr<NovelScript> _script;
    gx::Ref<MiniTextWindow> _textWindow;
    bool _bWait = false;
    bool _bActive = false;
    std::function<void()> _onClose;
    bool _bShutdown = false;
    bool _bClosed = false;
};

} // namespace game
