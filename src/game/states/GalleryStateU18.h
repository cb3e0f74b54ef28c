#pragma once
#include <memory>

#include "game/common/BlindEffect.h"
#include "game/common/ScreenFlow.h"
#include "gx/GxState.h"

namespace game {

class SoundPlayer;

// The extras: a music room and a staff page over a snowy backdrop, one page
// at a time, chosen from the menu on the left. The title's player is
// borrowed, so the title music plays on until a track is chosen.
class GalleryStateU18 final : public gx::GxState {
protected:
    GX_MADE_BY_MAKE;
    explicit GalleryStateU18(std::shared_ptr<SoundPlayer> soundPlayer);

public:
    void create() override;
    void update() override;
    void destroy() override;

    // Stops the music, closes the page and fades out to a new title.
    virtual void backToTitle();

    const std::shared_ptr<SoundPlayer>& soundPlayer() const { return _soundPlayer; }
    const gx::Ref<BlindEffect>& blind() const { return _blind; }
    bool leaving() const { return _exit.taken(); }

private:
    void openMusic();
    void openStaff();

    gx::Ref<BlindEffect> _blind;
    std::shared_ptr<SoundPlayer> _soundPlayer;
    ScreenFlow::Exit _exit;
};

} // namespace game
