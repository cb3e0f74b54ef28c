/*
 * Collects picture and sound generators in a process-wide map keyed by id, filled by static
 * Registrar objects and by Later callbacks that main runs before reading any arguments. main then
 * either lists the ids or renders each requested one. Pictures are drawn on a Cairo ARGB image
 * surface and saved as PNG. Sounds are clamped per channel and passed to the Ogg writer. Any
 * exception ends the run with status 1.
 */
#include "Gen.h"
#include "OggWriter.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <vector>

namespace gen {
namespace {

// A sound entry leaves picture empty, and main uses that to choose between PNG and Ogg output.
struct Entry {
    int w = 0, h = 0;
    PictureFn picture;
    SoundFn sound;
};

// A function-local static is built on first use, so Registrar objects in other source files can
// fill it whatever the static initialisation order.
std::map<std::string, Entry>& registry() {
    static std::map<std::string, Entry> r;
    return r;
}

std::vector<std::function<void()>>& later() {
    static std::vector<std::function<void()>> l;
    return l;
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
    // The file is opened before encoding so an unwritable path fails before any samples are
    // requested.
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path);
    oggwriter::Settings settings;
    settings.channels = 2;
    settings.rate = RATE;
    settings.quality = 0.25f;
    settings.serial = 0x44727548;
    settings.tags = {{"TITLE", id}, {"ARTIST", "Drumhollowstead"}};
    try {
        // The frame count is samples.size() / 2, so an odd trailing sample is ignored. The
        // callback deinterleaves into the two planar buffers and clamps each value, so 1.3 becomes
        // 1 and -2 becomes -1.
        oggwriter::encode(
            settings, samples.size() / 2,
            [&samples](float** buf, size_t first, size_t count) {
                for (size_t i = 0; i < count; ++i) {
                    buf[0][i] = std::fmax(-1.f, std::fmin(1.f, samples[2 * (first + i)]));
                    buf[1][i] = std::fmax(-1.f, std::fmin(1.f, samples[2 * (first + i) + 1]));
                }
            },
            [f](const unsigned char* bytes, long size) { std::fwrite(bytes, 1, size, f); });
    } catch (...) {
        // The handle is closed before rethrowing so an encoder failure does not leave it open.
        std::fclose(f);
        throw;
    }
    // fclose flushes buffered output, so a late write error surfaces here.
    if (std::fclose(f) != 0) throw std::runtime_error("cannot write " + path);
}

} // namespace

Registrar::Registrar(const char* id, int w, int h, PictureFn fn) {
    // operator[] replaces an earlier entry with the same id, whereas addPicture rejects
    // duplicates.
    registry()[id] = Entry{w, h, std::move(fn), nullptr};
}

Registrar::Registrar(const char* id, SoundFn fn) { registry()[id] = Entry{0, 0, nullptr, std::move(fn)}; }

Later::Later(std::function<void()> fn) { later().push_back(std::move(fn)); }

void addPicture(const std::string& id, int w, int h, PictureFn fn) {
    if (registry().count(id)) throw std::runtime_error("the picture \"" + id + "\" is made twice");
    registry()[id] = Entry{w, h, std::move(fn), nullptr};
}

} // namespace gen

// genassets-<group> <out-folder> <id>...: writes <out-folder>/<id>.png or .ogg.
// "--list" prints the ids the group knows.
int main(int argc, char** argv) {
    using namespace gen;
    try {
        // Deferred registrations run first so that --list and the id lookups see their ids, and a
        // fault in them is reported here.
        for (auto& fn : later()) fn();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "genassets: %s\n", e.what());
        return 1;
    }
    // --list is checked before the argument count so it works with no output folder; the map
    // iterates in sorted id order.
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
        // Ids are handled in order, and the first unknown id stops the run after earlier files are
        // written.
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
