#pragma once
// The asset generator's registry. Each group source file registers the
// pictures and sounds it draws; the shared main writes the ids it is asked
// for (PNG for pictures, Ogg Vorbis for sounds) into the output folder.
#include <cairo.h>
#include <functional>
#include <string>
#include <vector>

namespace gen {

using PictureFn = std::function<void(cairo_t*, int w, int h)>;
// Stereo interleaved samples at 44100 Hz, -1..1.
using SoundFn = std::function<std::vector<float>()>;

struct Registrar {
    Registrar(const char* id, int w, int h, PictureFn fn);
    Registrar(const char* id, SoundFn fn);
};

// Registers pictures whose ids come from a content table: the function runs
// when the program starts (not during static set-up), so a fault in the
// table is reported like any other.
struct Later {
    explicit Later(std::function<void()> fn);
};
void addPicture(const std::string& id, int w, int h, PictureFn fn);

constexpr int RATE = 44100;

} // namespace gen

#define GEN_CAT2(a, b) a##b
#define GEN_CAT(a, b) GEN_CAT2(a, b)
// Registers a picture: PICTURE("id", w, h) { ... draw on cr ... }
#define PICTURE(id, w, h)                                                                   \
    static void GEN_CAT(draw_, __LINE__)(cairo_t * cr, int W, int H);                      \
    static gen::Registrar GEN_CAT(reg_, __LINE__)(id, w, h, &GEN_CAT(draw_, __LINE__));    \
    static void GEN_CAT(draw_, __LINE__)(cairo_t * cr, [[maybe_unused]] int W, [[maybe_unused]] int H)
