// Feeds arbitrary bytes to the picture decoder. Errors are expected;
// crashes, leaks and huge allocations are not.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "platform/graphics/BitmapData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto bmp = platform::BitmapData::fromPNG(data, size, "fuzz");
        (void)bmp->getPixel32(bmp->width() - 1, bmp->height() - 1);
    } catch (const std::exception&) {
    }
    return 0;
}
