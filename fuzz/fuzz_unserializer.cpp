// Feeds arbitrary text to the record reader: it must either give a value
// that writes back and reads back equal, or throw platform::Error.
#include "platform/data/Serializer.h"
#include "platform/data/Unserializer.h"
#include "platform/system/PlatformError.h"
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    platform::Dynamic v;
    try {
        v = platform::Unserializer::run(text);
    } catch (const platform::Error&) {
        return 0;
    }
    std::string again = platform::Serializer::run(v);
    platform::Dynamic w = platform::Unserializer::run(again);
    // NaN never equals itself; compare the written forms instead.
    if (platform::Serializer::run(w) != again) std::abort();
    return 0;
}
