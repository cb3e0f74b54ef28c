#pragma once
#include <vorbis/vorbisfile.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::ogg {

// What a walk over the pages found wrong with the bytes; 0 when they are a
// chain of links, each one stream's pages, whole, in order, each passing its
// checksum, from its first page to its last, and nothing else. Chained links
// may have rates and channels of their own; that is no damage.
enum Damage : unsigned {
    BAD_CHECKSUM = 1,  // a page failing its checksum
    CUT_PAGE = 2,      // a page cut short or missing, or bytes between pages
    OTHER_STREAM = 4,  // pages of a second stream inside a link, or a stream begun again
};
// The damage in words, e.g. "a page failing its checksum and a second stream".
std::string describeDamage(unsigned damage);

// Walks every page and computes its checksum (about 0.6 ms a megabyte): the
// damage (see Damage), and in *serials the serial of each link in turn.
unsigned pageDamage(const std::uint8_t* data, std::size_t size, std::vector<long>* serials = nullptr);

// The frames the audio packets of one logical stream give when decoded,
// counted from the packets' block sizes without decoding them: each packet
// after the first adds a quarter of its block and a quarter of the one
// before. The pages' granule positions are not read, so a damaged one cannot
// make the count larger than what the stream holds. Counting stops once past
// cap.
std::int64_t packetFrames(const std::uint8_t* data, std::size_t size, long serial, vorbis_info* vi,
                          std::int64_t cap);

// The length in frames of one link of an open stream (its bytes data/size):
// what its granule positions announce, but never more than its packets give.
std::int64_t checkedLength(OggVorbis_File& vf, int link, const std::uint8_t* data, std::size_t size);

} // namespace platform::ogg
