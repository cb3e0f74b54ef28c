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
    int serial = 12345; // streams chained one after another need their own
    std::string title;
    std::string artist;
};

std::vector<uint8_t> encodeOggTone(const ToneSpec& spec);

// Damage as a bad copy or a hostile file might carry it: sets the granule
// position (the length a stream announces) of the last page of an Ogg stream
// and writes the page's checksum again, so the page still passes its check.
// Answers false when the bytes are not a run of whole Ogg pages.
bool setLastGranule(std::vector<uint8_t>& ogg, int64_t granule);

} // namespace testsupport
