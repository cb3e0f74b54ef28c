#include "support/OggTone.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace testsupport {

std::vector<uint8_t> encodeOggTone(const ToneSpec& spec) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, spec.channels, spec.rate, 0.6f) != 0) throw std::runtime_error("vorbisenc init");
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    if (!spec.title.empty()) vorbis_comment_add_tag(&vc, "TITLE", spec.title.c_str());
    if (!spec.artist.empty()) vorbis_comment_add_tag(&vc, "ARTIST", spec.artist.c_str());
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 12345);

    std::vector<uint8_t> out;
    auto writePage = [&out](const ogg_page& og) {
        out.insert(out.end(), og.header, og.header + og.header_len);
        out.insert(out.end(), og.body, og.body + og.body_len);
    };
    ogg_packet header, comm, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comm);
    ogg_stream_packetin(&os, &code);
    ogg_page og;
    while (ogg_stream_flush(&os, &og) != 0) writePage(og);

    const long total = std::lround(spec.seconds * spec.rate);
    const long chunk = 1024;
    long done = 0;
    bool eos = false;
    while (!eos) {
        const long n = std::min(chunk, total - done);
        if (n > 0) {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (long i = 0; i < n; ++i) {
                const double t = static_cast<double>(done + i) / spec.rate;
                const auto v = static_cast<float>(spec.amplitude * std::sin(2 * M_PI * spec.frequency * t));
                for (int c = 0; c < spec.channels; ++c) buf[c][i] = v;
            }
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            done += n;
        } else {
            vorbis_analysis_wrote(&vd, 0);
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og) != 0) {
                    writePage(og);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

} // namespace testsupport
