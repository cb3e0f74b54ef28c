#pragma once
#include <memory>

#include "platform/sound/SoundMixer.h"

namespace testsupport {

// The game's mixer with no device and nothing playing, so that it moves only
// when a test pulls samples. An earlier test in the process may have opened
// it or left channels playing.
inline std::shared_ptr<platform::SoundMixer> handPulledMixer() {
    auto mixer = platform::SoundMixer::shared();
    mixer->setAutoOpen(false);
    mixer->closeDevice();
    mixer->stopAll();
    return mixer;
}

} // namespace testsupport
