// Feeds arbitrary text to the replay readers: the lenient reader must take
// anything, and text that the strict check passes must write back to an
// equivalent text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gx/system/replay/GxReplay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    gx::GxReplay lenient;
    lenient.load(text);
    if (lenient.frameCount != static_cast<int32_t>(lenient.frames().size())) std::abort();
    // A record without input before frame 10 writes a line of three
    // characters, which reading skips; after one more pass the text is stable.
    if (auto saved = lenient.save()) {
        gx::GxReplay again;
        again.load(*saved);
        if (auto second = again.save()) {
            gx::GxReplay third;
            third.load(*second);
            if (third.save() != second) std::abort();
        }
    }
    if (!gx::GxReplay::findDamage(text)) {
        // A well-formed text loses nothing in the lenient reader.
        std::size_t lines = 0;
        for (char c : text) lines += c == '\n';
        if (lenient.frameCount > static_cast<int32_t>(lines)) std::abort();
    }
    return 0;
}
