/*
 * Encodes float samples from the fill callback into an Ogg Vorbis stream, passing each finished
 * page's header and body to the write callback. Setup runs in order: VBR info, tags, analysis
 * state, then the Ogg stream. The three header packets are flushed onto their own pages before any
 * audio. Audio is pulled in chunks, and encoded packets are paged out until the end-of-stream page
 * is written.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace oggwriter {

void encode(const Settings& settings, size_t frames, const FillFn& fill, const WriteFn& write) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, settings.channels, settings.rate, settings.quality) != 0) {
        vorbis_info_clear(&vi);
        throw std::runtime_error("vorbis init failed");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    for (const auto& [tag, value] : settings.tags) vorbis_comment_add_tag(&vc, tag.c_str(), value.c_str());
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, settings.serial);
    auto writePage = [&write](const ogg_page& og) {
        write(og.header, og.header_len);
        write(og.body, og.body_len);
    };
    ogg_packet h0, h1, h2;
    vorbis_analysis_headerout(&vd, &vc, &h0, &h1, &h2);
    ogg_stream_packetin(&os, &h0);
    ogg_stream_packetin(&os, &h1);
    ogg_stream_packetin(&os, &h2);
    ogg_page og;
    while (ogg_stream_flush(&os, &og)) writePage(og);
    size_t pos = 0;
    bool eos = false;
    while (!eos) {
        // For 10000 frames the chunks are 4096, 4096, 1808, then 0; pos never passes frames, so
        // the subtraction cannot wrap.
        size_t n = std::min<size_t>(4096, frames - pos);
        if (n == 0) {
            // Writing zero samples marks the end of input, so the encoder drains and flags its
            // last packet end-of-stream.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            fill(buf, pos, n);
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                // Once the end-of-stream page is written, no further pages are taken, and the
                // outer loop ends.
                while (!eos && ogg_stream_pageout(&os, &og)) {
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
}

} // namespace oggwriter
