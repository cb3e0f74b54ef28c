#pragma once
#include <memory>
#include <string>

#include "gx/GxState.h"

namespace game {

class SoundPlayer;
class TDGameEngine;

// The battle screen: holds one stage engine, and Escape asks whether to
// restart the stage (a yes restarts it at once, without the opening pan).
class TDGameState final : public gx::GxState {
public:
    static inline const std::string kRetryQuestion = "このステージをやり直しますか？";

protected:
    GX_MADE_BY_MAKE;
    // `level` is a stage id "1" to "6"; any other is refused here, naming it,
    // before the screen is switched to.
    explicit TDGameState(std::string level, bool overlook = true);

public:
    void create() override;
    void update() override;
    void destroy() override;

    const gx::Ref<TDGameEngine>& getEngine() const { return _engine; }
    const std::string& getLevel() const { return _level; }
    bool getOverlook() const { return _overlook; }
    const std::shared_ptr<SoundPlayer>& getSoundPlayer() const { return _soundPlayer; }

private:
    void onRetryAnswer(bool yes);

    bool _overlook;
    std::string _level;
    gx::Ref<TDGameEngine> _engine;
    std::shared_ptr<SoundPlayer> _soundPlayer;
};

} // namespace game
