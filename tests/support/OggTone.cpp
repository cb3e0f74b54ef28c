#include "support/OggTone.h"

#include <algorithm>
#include <cmath>

#include "OggWriter.h"

namespace testsupport {

std::vector<uint8_t> encodeOggTone(const ToneSpec& spec) {
    oggwriter::Settings settings;
    settings.channels = spec.channels;
    settings.rate = spec.rate;
    settings.quality = 0.6f;
    settings.serial = 12345;
    if (!spec.title.empty()) settings.tags.emplace_back("TITLE", spec.title);
    if (!spec.artist.empty()) settings.tags.emplace_back("ARTIST", spec.artist);
    const long total = std::max(0L, std::lround(spec.seconds * spec.rate));
    std::vector<uint8_t> out;
    oggwriter::encode(
        settings, static_cast<size_t>(total),
        [&spec](float** buf, size_t first, size_t count) {
            for (size_t i = 0; i < count; ++i) {
                const double t = static_cast<double>(first + i) / spec.rate;
                const auto v = static_cast<float>(spec.amplitude * std::sin(2 * M_PI * spec.frequency * t));
                for (int c = 0; c < spec.channels; ++c) buf[c][i] = v;
            }
        },
        [&out](const unsigned char* bytes, long size) { out.insert(out.end(), bytes, bytes + size); });
    return out;
}

} // namespace testsupport
