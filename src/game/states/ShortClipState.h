#pragma once
#include <memory>
#include <string>

#include "game/common/BlindEffect.h"
#include "game/common/ScreenFlow.h"
#include "gx/GxState.h"
#include "gx/util/GxTimer.h"

namespace game {

class SoundPlayer;

// A picture with music for nine seconds, between two parts of the story;
// the player may cut it short. The screen after it is made by the caller and
// held here until the one switch to it. A picture the pack cannot give makes
// create() raise an AssetError before anything starts.
class ShortClipState final : public gx::GxState {
public:
    static constexpr double kDuration = 9.0;
    static constexpr double kFade = 0.5;
    static constexpr const char* kMusic = "bgm_08";

protected:
    GX_MADE_BY_MAKE;
    ShortClipState(std::string clip, gx::Ref<gx::GxState> nextState);

public:
    void create() override;
    void update() override;
    void destroy() override;

    const std::string& clip() const { return _clip; }
    const gx::Ref<gx::GxState>& nextState() const { return _nextState; }
    const std::shared_ptr<SoundPlayer>& soundPlayer() const { return _soundPlayer; }
    const gx::Ref<gx::GxTimer>& timer() const { return _timer; }
    const gx::Ref<BlindEffect>& blind() const { return _blind; }
    bool finished() const { return _bFinished; }

private:
    // Stops the music and fades out to the next screen.
    void leave();

    std::string _clip;
    gx::Ref<gx::GxState> _nextState;
    std::shared_ptr<SoundPlayer> _soundPlayer;
    gx::Ref<gx::GxTimer> _timer;
    gx::Ref<BlindEffect> _blind;
    bool _bFinished = false;
    ScreenFlow::Exit _exit;
};

} // namespace game
