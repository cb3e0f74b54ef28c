#pragma once
#include <memory>

#include "gx/GxSubState.h"

namespace game {

class SoundPlayer;

// The music room: one button per track, each playing it from the start and
// looping from its loop point, with the composer beside it.
class GalleryMusicState final : public gx::GxSubState {
protected:
    GX_MADE_BY_MAKE;
    explicit GalleryMusicState(std::shared_ptr<SoundPlayer> soundPlayer);

public:
    void create() override;
    void destroy() override;

private:
    std::shared_ptr<SoundPlayer> _soundPlayer;
};

} // namespace game
