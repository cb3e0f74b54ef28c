#pragma once
#include <memory>
#include <string>

#include "game/common/MusicVolumeWatch.h"
#include "game/common/ScreenFlow.h"
#include "gx/GxState.h"
#include "gx/group/GxGroup.h"
#include "gx/text/GxText.h"

namespace gx {
class GxSprite;
}

namespace game {

class BlindEffect;
class FlatNotice;
class SoundPlayer;

// The title screen: the picture, the version, five picture buttons (new
// game, continue, settings, gallery, quit), the title music and a fade-in.
// Made anew on every return to the title.
class TitleState final : public gx::GxState {
public:
    static constexpr const char* kMusic = "bgm_04";
    static constexpr int kNoticeWidth = 520;
    static constexpr int kNoticeHeight = 300;

protected:
    GX_MADE_BY_MAKE;
    TitleState() = default;

public:
    void create() override;
    void destroy() override;

    // A message shown in a box over the title as it opens (or at once, once
    // it is open); the buttons wait until the player closes it. Answers
    // false when the box already says that.
    bool tellOnOpen(std::string message);
    // The box, while it is open (else null).
    gx::Ref<FlatNotice> notice() const;

    const std::shared_ptr<SoundPlayer>& soundPlayer() const { return _soundPlayer; }
    const gx::Ref<BlindEffect>& blind() const { return _blind; }
    const gx::Ref<gx::GxGroup>& buttons() const { return _buttons; }
    const gx::Ref<gx::GxText>& versionText() const { return _version; }
    // True from the start of a fade that leaves the screen.
    bool leaving() const { return _exit.taken(); }

private:
    void onNewGame();
    void onContinue();
    void onOption();
    void onCgAlbum();
    void onShutdown();
    void onSettingsClosed();
    void onNoticeClosed();
    // Shows _toTell in the box.
    void showNotice();
    // The picture, kept in the graphics cache while its pack is open: the
    // screen every fault returns to stays whole behind its box even when
    // the pack was written over since it was first shown.
    static gx::Ref<gx::GxSprite> keptPicture();
    // Disables the buttons for good: nothing may open or switch once a
    // leaving fade runs.
    void startLeaving();
    // Not leaving and not destroyed.
    bool reacts() const;

    std::shared_ptr<SoundPlayer> _soundPlayer;
    gx::Ref<BlindEffect> _blind;
    gx::Ref<gx::GxGroup> _buttons;
    gx::Ref<gx::GxText> _version;
    gx::Ref<FlatNotice> _notice;
    std::string _toTell;
    // Whether create() has come to the box, so that a message shows at once.
    bool _canTell = false;
    MusicVolumeWatch _musicVolumeWatch;
    ScreenFlow::Exit _exit;
};

} // namespace game
