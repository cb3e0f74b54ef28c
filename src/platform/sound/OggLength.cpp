#include "platform/sound/OggLength.h"

#include <ogg/ogg.h>

#include <algorithm>
#include <cstring>

namespace platform::ogg {

namespace {

// An Ogg page header: "OggS", version, flags, granule (8), serial (4),
// sequence (4), checksum (4), segment count, then the segment table.
constexpr std::size_t HEADER = 27;

std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint32_t serialOf(const std::uint8_t* page) { return le32(page + 14); }

// The size of the body of a whole page at `at`; false when no whole page
// starts there.
bool wholePage(const std::uint8_t* data, std::size_t size, std::size_t at, std::size_t& body) {
    const std::uint8_t* page = data + at;
    const std::size_t segments = page[26];
    body = 0;
    if (std::memcmp(page, "OggS", 4) != 0 || page[4] != 0 || size - at < HEADER + segments) return false;
    for (std::size_t i = 0; i < segments; ++i) body += page[HEADER + i];
    return size - at - HEADER - segments >= body;
}

// Where the next capture pattern after `at` starts; size when none does.
std::size_t nextCapture(const std::uint8_t* data, std::size_t size, std::size_t at) {
    const void* next = ::memmem(data + at + 1, size - at - 1, "OggS", 4);
    return next ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(next) - data) : size;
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

unsigned pageDamage(const std::uint8_t* data, std::size_t size, std::vector<long>* serials) {
    if (serials) serials->clear();
    if (!data) return CUT_PAGE;
    unsigned damage = 0;
    std::vector<std::uint32_t> begun;  // each link's serial, in order
    bool inLink = false;               // a link's first page read and not yet its last
    std::uint32_t serial = 0, sequence = 0;
    std::size_t at = 0;
    while (size - at >= HEADER) {
        const std::uint8_t* page = data + at;
        std::size_t body = 0;
        if (!wholePage(data, size, at, body)) {
            // Not a whole page here: go on at the next capture pattern.
            damage |= CUT_PAGE;
            at = nextCapture(data, size, at);
            continue;
        }
        const std::size_t segments = page[26];
        const std::uint32_t seq = le32(page + 18);
        const bool begins = (page[5] & 2) != 0;
        if (begins) {
            const bool again = std::find(begun.begin(), begun.end(), serialOf(page)) != begun.end();
            // A stream begun inside a link is another one beside it (or
            // the link's end is lost); one begun again runs through another.
            if (inLink || again) damage |= OTHER_STREAM;
            if (!inLink) {
                if (!again) begun.push_back(serialOf(page));
                inLink = true;
                serial = serialOf(page);
                sequence = seq;
            }
        } else if (!inLink) {
            damage |= CUT_PAGE;  // a link whose first page is lost
        } else if (serialOf(page) != serial) {
            damage |= OTHER_STREAM;
        } else {
            if (seq != sequence + 1) damage |= CUT_PAGE;
            sequence = seq;
        }
        if (inLink && serialOf(page) == serial && (page[5] & 4) != 0) inLink = false;
        // The checksum over the header with its own field zeroed, and the body.
        std::uint8_t head[HEADER + 255];
        std::memcpy(head, page, HEADER + segments);
        std::memset(head + 22, 0, 4);
        ogg_page copy{head, static_cast<long>(HEADER + segments), const_cast<unsigned char*>(page + HEADER + segments),
                      static_cast<long>(body)};
        ogg_page_checksum_set(&copy);
        if (std::memcmp(head + 22, page + 22, 4) != 0) {
            // A page cut short runs into the next one: go on there.
            const void* next = ::memmem(page + HEADER, segments + body, "OggS", 4);
            if (next) {
                damage |= CUT_PAGE;
                at = static_cast<std::size_t>(static_cast<const std::uint8_t*>(next) - data);
                continue;
            }
            damage |= BAD_CHECKSUM;
        }
        at += HEADER + segments + body;
    }
    if (at != size || begun.empty()) damage |= CUT_PAGE;  // bytes after the last page, or no page at all
    if (serials) serials->assign(begun.begin(), begun.end());
    return damage;
}

// Walks the pages in place. Only counting, it reads the segment tables and
// each packet's first byte (its type and mode, which give its block size)
// and checks no checksum, so a stream of a megabyte takes microseconds; a
// damaged page counted here that the decoder then skips makes the count
// larger by that page's packets at most.
std::int64_t packetFrames(const std::uint8_t* data, std::size_t size, long serial, vorbis_info* vi,
                          std::int64_t cap) {
    if (!data || !vi) return 0;
    const auto wanted = static_cast<std::uint32_t>(serial);
    std::int64_t frames = 0;
    long previous = 0;  // the block before; 0 before the first audio packet
    std::size_t at = 0;
    while (frames <= cap && size - at >= HEADER) {
        const std::uint8_t* page = data + at;
        std::size_t body = 0;
        if (!wholePage(data, size, at, body)) {
            at = nextCapture(data, size, at);
            continue;
        }
        const std::size_t segments = page[26];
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
    return frames;
}

std::int64_t checkedLength(OggVorbis_File& vf, int link, const std::uint8_t* data, std::size_t size) {
    const ogg_int64_t announced = ov_pcm_total(&vf, link);
    if (announced <= 0) return announced < 0 ? 0 : announced;
    const std::int64_t held = packetFrames(data, size, ov_serialnumber(&vf, link), ov_info(&vf, link), announced);
    return std::min<std::int64_t>(announced, held);
}

} // namespace platform::ogg
