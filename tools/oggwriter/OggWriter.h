#pragma once
// Ogg Vorbis encoding for the build's own tools and the tests: the sound
// generator writes its tracks with it, the tests their tones.
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace oggwriter {

struct Settings {
    int channels = 2;
    int rate = 44100;
    float quality = 0.25f;
    // A fixed serial (and fixed tags) make the same samples give the same bytes.
    int serial = 0;
    std::vector<std::pair<std::string, std::string>> tags;
};

// Fills buf[channel][i] for i < count with the frames from `first` on.
using FillFn = std::function<void(float** buf, size_t first, size_t count)>;
// Takes the next run of the stream's bytes.
using WriteFn = std::function<void(const unsigned char* bytes, long size)>;

// Encodes `frames` frames; throws std::runtime_error when the encoder cannot
// be set up.
void encode(const Settings& settings, size_t frames, const FillFn& fill, const WriteFn& write);

} // namespace oggwriter
