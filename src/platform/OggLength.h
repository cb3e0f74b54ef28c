#pragma once
#include <vorbis/vorbisfile.h>

#include <cstddef>
#include <cstdint>

namespace platform::ogg {

// The frames the audio packets of one logical stream give when decoded,
// counted from the packets' block sizes without decoding them: each packet
// after the first adds a quarter of its block and a quarter of the one
// before. The pages' granule positions are not read, so a damaged one cannot
// make the count larger than what the stream holds. Counting stops once past
// cap, unless clean is given: then every page is checked and *clean tells
// whether the bytes are that one stream's pages, whole, in order, each
// passing its checksum, and nothing else.
std::int64_t packetFrames(const std::uint8_t* data, std::size_t size, long serial, vorbis_info* vi,
                          std::int64_t cap, bool* clean = nullptr);

// The length in frames of one link of an open stream (its bytes data/size):
// what its granule positions announce, but never more than its packets give.
// clean as for packetFrames.
std::int64_t checkedLength(OggVorbis_File& vf, int link, const std::uint8_t* data, std::size_t size,
                           bool* clean = nullptr);

} // namespace platform::ogg
