#pragma once
#include <memory>

#include "gx/GxState.h"

namespace platform {
class SoundChannel;
}

namespace game {

// The title screen: its picture, the version and the five buttons over the
// title music.
class TitleState : public gx::GxState {
public:
    TitleState() = default;
    void create() override;
    void destroy() override;

private:
    std::shared_ptr<platform::SoundChannel> _music;
};

} // namespace game
