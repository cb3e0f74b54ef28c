#include "Gen.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>

namespace gen {
namespace {

struct Entry {
    int w = 0, h = 0;
    PictureFn picture;
    SoundFn sound;
};

std::map<std::string, Entry>& registry() {
    static std::map<std::string, Entry> r;
    return r;
}

void writePicture(const std::string& id, const Entry& e, const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, e.w, e.h);
    cairo_t* cr = cairo_create(s);
    e.picture(cr, e.w, e.h);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    if (cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
    cairo_surface_destroy(s);
}

// Encodes stereo samples as Ogg Vorbis. The stream serial and the comments
// are fixed so that the same samples always give the same bytes.
void writeSound(const std::string& id, const std::vector<float>& samples, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path);
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, RATE, 0.25f) != 0) throw std::runtime_error("vorbis init failed");
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", id.c_str());
    vorbis_comment_add_tag(&vc, "ARTIST", "Drumhollowstead");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x44727548);
    ogg_packet h0, h1, h2;
    vorbis_analysis_headerout(&vd, &vc, &h0, &h1, &h2);
    ogg_stream_packetin(&os, &h0);
    ogg_stream_packetin(&os, &h1);
    ogg_stream_packetin(&os, &h2);
    ogg_page og;
    while (ogg_stream_flush(&os, &og)) {
        std::fwrite(og.header, 1, og.header_len, f);
        std::fwrite(og.body, 1, og.body_len, f);
    }
    const size_t frames = samples.size() / 2;
    size_t pos = 0;
    bool eos = false;
    while (!eos) {
        size_t n = std::min<size_t>(4096, frames - pos);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) {
                buf[0][i] = std::fmax(-1.f, std::fmin(1.f, samples[2 * (pos + i)]));
                buf[1][i] = std::fmax(-1.f, std::fmin(1.f, samples[2 * (pos + i) + 1]));
            }
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (!eos && ogg_stream_pageout(&os, &og)) {
                    std::fwrite(og.header, 1, og.header_len, f);
                    std::fwrite(og.body, 1, og.body_len, f);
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
    if (std::fclose(f) != 0) throw std::runtime_error("cannot write " + path);
}

} // namespace

Registrar::Registrar(const char* id, int w, int h, PictureFn fn) {
    registry()[id] = Entry{w, h, std::move(fn), nullptr};
}

Registrar::Registrar(const char* id, SoundFn fn) { registry()[id] = Entry{0, 0, nullptr, std::move(fn)}; }

} // namespace gen

// genassets-<group> <out-folder> <id>...: writes <out-folder>/<id>.png or .ogg.
// "--list" prints the ids the group knows.
int main(int argc, char** argv) {
    using namespace gen;
    if (argc >= 2 && std::strcmp(argv[1], "--list") == 0) {
        for (auto& [id, e] : registry()) std::printf("%s\n", id.c_str());
        return 0;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <out-folder> <id>...\n", argv[0]);
        return 2;
    }
    std::string out = argv[1];
    try {
        for (int i = 2; i < argc; ++i) {
            auto it = registry().find(argv[i]);
            if (it == registry().end()) {
                std::fprintf(stderr, "genassets: this group has no asset \"%s\"\n", argv[i]);
                return 1;
            }
            if (it->second.picture)
                writePicture(it->first, it->second, out + "/" + it->first + ".png");
            else
                writeSound(it->first, it->second.sound(), out + "/" + it->first + ".ogg");
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "genassets: %s\n", e.what());
        return 1;
    }
    return 0;
}
