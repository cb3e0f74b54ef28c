// Feeds arbitrary text to the texture atlas reader: it must either give
// records whose rectangles match the turned flag, or throw gx::Error.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gx/GxError.h"
#include "gx/util/loaders/TexturePackerData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        auto frames = gx::TexturePackerData::parseFrames(text, "fuzz.json");
        for (const auto& f : frames) {
            if (!f || !f->frame || !f->offset || !f->sourceSize) std::abort();
            if (f->additionalAngle != (f->rotated ? -90 : 0)) std::abort();
            f->destroy();
        }
    } catch (const gx::Error&) {
    }
    return 0;
}
