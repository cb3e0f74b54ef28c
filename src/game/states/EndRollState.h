#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/common/BlindEffect.h"
#include "game/common/ScreenFlow.h"
#include "gx/GxState.h"
#include "gx/group/GxTypedGroup.h"
#include "gx/text/GxText.h"

namespace game {

class SoundPlayer;

// The staff roll after an ending: the credits climb over a faint picture
// while the ending character reacts to the keys; held keys roll eight times
// as fast. Once the closing message has stopped, a key leads back to the
// title. Reaching it marks the game cleared.
class EndRollState final : public gx::GxState {
public:
    static constexpr double kSpeed = -50;
    static constexpr double kFastSpeed = -400;
    static constexpr double kStopY = 180;
    static constexpr const char* kMusic = "bgm_09";

protected:
    GX_MADE_BY_MAKE;
    // The row of _chSprites, 0 to 4; others are held to the nearest row.
    explicit EndRollState(int nCharacter = 1);

public:
    void create() override;
    void update() override;
    void destroy() override;

    const gx::Ref<gx::GxText>& message() const { return _message; }
    const std::vector<gx::Ref<gx::GxText>>& texts() const { return _texts; }
    const gx::Ref<gx::GxSprite>& charaKihon() const { return _charaKihon; }
    const gx::Ref<gx::GxSprite>& charaIkari() const { return _charaIkari; }
    const gx::Ref<gx::GxSprite>& charaTere() const { return _charaTere; }
    const std::shared_ptr<SoundPlayer>& soundPlayer() const { return _soundPlayer; }
    bool finished() const { return _bFinish; }
    bool fadingOut() const { return _exit.taken(); }
    int character() const { return _nCharacter; }

private:
    static const std::array<std::array<const char*, 3>, 5> _chSprites;

    void setSpeed(double vy);
    void showFace(bool held);
    gx::Ref<gx::GxText> makeText(double y, const std::string& text);

    gx::Ref<gx::GxText> _message;
    gx::Ref<BlindEffect> _blind;
    ScreenFlow::Exit _exit;
    bool _bFinish = false;
    gx::Ref<gx::GxTypedGroup<gx::GxText>> _textGroup;
    std::vector<gx::Ref<gx::GxText>> _texts;
    int _nCharacter;
    gx::Ref<gx::GxSprite> _charaKihon, _charaIkari, _charaTere;
    std::shared_ptr<SoundPlayer> _soundPlayer;
};

} // namespace game
