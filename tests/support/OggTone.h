#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Encodes a sine tone as Ogg Vorbis bytes, so sound tests need no binary files.
struct ToneSpec {
    double frequency = 440.0;
    double amplitude = 0.5;
    double seconds = 0.5;
    int rate = 44100;
    int channels = 2;
    std::string title;
    std::string artist;
};

std::vector<uint8_t> encodeOggTone(const ToneSpec& spec);

} // namespace testsupport
