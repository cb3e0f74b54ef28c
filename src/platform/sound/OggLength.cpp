#include "platform/sound/OggLength.h"

#include <ogg/ogg.h>

#include <algorithm>
#include <cstring>

namespace platform::ogg {

namespace {

// An Ogg page header: "OggS", version, flags, granule (8), serial (4),
// sequence (4), checksum (4), segment count, then the segment table.
constexpr std::size_t HEADER = 27;

std::uint32_t serialOf(const std::uint8_t* page) {
    return static_cast<std::uint32_t>(page[14]) | (static_cast<std::uint32_t>(page[15]) << 8) |
           (static_cast<std::uint32_t>(page[16]) << 16) | (static_cast<std::uint32_t>(page[17]) << 24);
}

} // namespace

std::string describeDamage(unsigned damage) {
    std::string out;
    auto add = [&out](const char* what) { out += (out.empty() ? "" : " and ") + std::string(what); };
    if (damage & BAD_CHECKSUM) add("a page failing its checksum");
    if (damage & CUT_PAGE) add("a page cut short or missing");
    if (damage & OTHER_STREAM) add("a second stream");
    return out;
}

// Walks the pages in place. Only counting, it reads the segment tables and
// each packet's first byte (its type and mode, which give its block size)
// and checks no checksum, so a stream of a megabyte takes microseconds; a
// damaged page counted here that the decoder then skips makes the count
// larger by that page's packets at most. Asked for the damage, it computes
// every page's checksum as well, which takes about 0.6 ms a megabyte.
std::int64_t packetFrames(const std::uint8_t* data, std::size_t size, long serial, vorbis_info* vi,
                          std::int64_t cap, unsigned* damage) {
    if (damage) *damage = data && vi ? 0u : unsigned{CUT_PAGE};
    if (!data || !vi) return 0;
    auto found = [damage](unsigned what) {
        if (damage) *damage |= what;
    };
    std::uint32_t sequence = 0;
    bool first = true;
    const auto wanted = static_cast<std::uint32_t>(serial);
    std::int64_t frames = 0;
    long previous = 0;  // the block before; 0 before the first audio packet
    std::size_t at = 0;
    // Checking every page means walking to the end whatever the count.
    while ((damage || frames <= cap) && size - at >= HEADER) {
        const std::uint8_t* page = data + at;
        const std::size_t segments = page[26];
        std::size_t body = 0;
        const bool header = std::memcmp(page, "OggS", 4) == 0 && page[4] == 0 && size - at >= HEADER + segments;
        if (header)
            for (std::size_t i = 0; i < segments; ++i) body += page[HEADER + i];
        if (!header || size - at - HEADER - segments < body) {
            // Not a whole page here: go on at the next capture pattern.
            found(CUT_PAGE);
            const void* next = ::memmem(page + 1, size - at - 1, "OggS", 4);
            if (!next) break;
            at = static_cast<std::size_t>(static_cast<const std::uint8_t*>(next) - data);
            continue;
        }
        if (damage) {
            // One logical stream, every page in order and whole.
            const std::uint32_t seq = static_cast<std::uint32_t>(page[18]) |
                                      (static_cast<std::uint32_t>(page[19]) << 8) |
                                      (static_cast<std::uint32_t>(page[20]) << 16) |
                                      (static_cast<std::uint32_t>(page[21]) << 24);
            const bool begins = (page[5] & 2) != 0;
            if (serialOf(page) != wanted || (begins && !first)) {
                found(OTHER_STREAM);  // a stream of its own, or the same one begun again
            } else if (begins != first || (!first && seq != sequence + 1)) {
                found(CUT_PAGE);
            }
            if (serialOf(page) == wanted) sequence = seq;
            first = false;
            // The checksum over the header with its own field zeroed, and the body.
            std::uint8_t head[HEADER + 255];
            std::memcpy(head, page, HEADER + segments);
            std::memset(head + 22, 0, 4);
            ogg_page copy{head, static_cast<long>(HEADER + segments),
                          const_cast<unsigned char*>(page + HEADER + segments), static_cast<long>(body)};
            ogg_page_checksum_set(&copy);
            if (std::memcmp(head + 22, page + 22, 4) != 0) {
                // A page cut short runs into the next one: go on there.
                const void* next = ::memmem(page + HEADER, segments + body, "OggS", 4);
                if (next) {
                    found(CUT_PAGE);
                    at = static_cast<std::size_t>(static_cast<const std::uint8_t*>(next) - data);
                    continue;
                }
                found(BAD_CHECKSUM);
            }
        }
        if (serialOf(page) == wanted) {
            const std::uint8_t* bytes = page + HEADER + segments;
            // A page that continues a packet begins inside it.
            bool inside = (page[5] & 1) != 0;
            std::size_t offset = 0;
            for (std::size_t i = 0; i < segments; ++i) {
                const std::size_t lace = page[HEADER + i];
                if (!inside && lace > 0) {
                    ogg_packet first{};
                    first.packet = const_cast<unsigned char*>(bytes + offset);
                    first.bytes = 1;  // type and mode fit in the first byte
                    const long block = vorbis_packet_blocksize(vi, &first);
                    if (block > 0) {  // not a header, not damaged
                        if (previous > 0) frames += previous / 4 + block / 4;
                        previous = block;
                    }
                }
                inside = lace == 255;
                offset += lace;
            }
        }
        at += HEADER + segments + body;
    }
    if (at != size) found(CUT_PAGE);  // bytes after the last page
    return frames;
}

std::int64_t checkedLength(OggVorbis_File& vf, int link, const std::uint8_t* data, std::size_t size,
                           unsigned* damage) {
    if (damage) *damage = CUT_PAGE;
    const ogg_int64_t announced = ov_pcm_total(&vf, link);
    if (announced <= 0) return announced < 0 ? 0 : announced;
    const std::int64_t held =
        packetFrames(data, size, ov_serialnumber(&vf, link), ov_info(&vf, link), announced, damage);
    return std::min<std::int64_t>(announced, held);
}

} // namespace platform::ogg
