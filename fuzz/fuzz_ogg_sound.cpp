// Feeds arbitrary bytes to the Ogg Vorbis reader, as the pack's music and the
// embedded effects are read. It must either give a sound whose samples are
// whole stereo frames or throw platform::Error.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/PlatformError.h"
#include "platform/Sound.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::shared_ptr<platform::Sound> sound;
    try {
        sound = platform::Sound::fromBytes(data, size, "fuzz");
    } catch (const platform::Error&) {
        return 0;
    }
    if (!sound || sound->pcm().samples.size() % 2 != 0 || sound->frames() < 0) std::abort();
    if (!std::isfinite(sound->length()) || sound->length() < 0) std::abort();
    return 0;
}
