#include "platform/app/MessageBox.h"
#include "platform/app/Lib.h"
#include <SDL.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {
bool displayAvailable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) return false;
#if defined(__linux__)
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    if ((!x || !*x) && (!w || !*w)) return false;
#endif
    return true;
}

// The box is a window of our own with a loop of our own: the system's box
// blocks in the window system's loop, where a close signal only sets a flag
// nobody reads, and it needs fonts of the window system that a bare X server
// lacks. This one draws with the text system the game already uses.
constexpr int kBoxWidth = 460;
constexpr int kBoxPad = 20;
constexpr int kBoxButtonWidth = 88;
constexpr int kBoxButtonHeight = 30;
constexpr int kBoxMaxTextHeight = 400;
// How often the loop looks at the close signal while nothing happens.
constexpr int kBoxPollMs = 50;

struct BoxLayout {
    int width = kBoxWidth;
    int height = 0;
    SDL_Rect button{};
};

PangoLayout* makeBoxText(cairo_t* cr, const std::string& text) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Sans 11");
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_width(layout, (kBoxWidth - 2 * kBoxPad) * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_height(layout, kBoxMaxTextHeight * PANGO_SCALE);
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

BoxLayout measureBox(const std::string& text) {
    BoxLayout l;
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(probe);
    PangoLayout* layout = makeBoxText(cr, text);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(probe);
    h = std::min(h, kBoxMaxTextHeight);
    l.height = kBoxPad + h + kBoxPad + kBoxButtonHeight + kBoxPad;
    l.button = {l.width - kBoxPad - kBoxButtonWidth, l.height - kBoxPad - kBoxButtonHeight, kBoxButtonWidth, kBoxButtonHeight};
    return l;
}

void drawBox(SDL_Window* window, const BoxLayout& l, const std::string& text, bool buttonHot) {
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) return;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, l.width, l.height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.94, 0.94, 0.94);
    cairo_paint(cr);
    PangoLayout* layout = makeBoxText(cr, text);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_move_to(cr, kBoxPad, kBoxPad);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);

    const SDL_Rect& b = l.button;
    cairo_rectangle(cr, b.x + 0.5, b.y + 0.5, b.w - 1, b.h - 1);
    if (buttonHot) cairo_set_source_rgb(cr, 0.82, 0.88, 0.97);
    else cairo_set_source_rgb(cr, 0.99, 0.99, 0.99);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    PangoLayout* ok = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Sans 11");
    pango_layout_set_font_description(ok, font);
    pango_font_description_free(font);
    pango_layout_set_text(ok, "OK", -1);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(ok, &w, &h);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_move_to(cr, b.x + (b.w - w) / 2.0, b.y + (b.h - h) / 2.0);
    pango_cairo_show_layout(cr, ok);
    g_object_unref(ok);
    cairo_destroy(cr);

    cairo_surface_flush(surface);
    SDL_Surface* drawn =
        SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(surface), l.width, l.height, 32,
                                           cairo_image_surface_get_stride(surface), SDL_PIXELFORMAT_RGB888);
    if (drawn) {
        SDL_BlitSurface(drawn, nullptr, target, nullptr);
        SDL_FreeSurface(drawn);
        SDL_UpdateWindowSurface(window);
    }
    cairo_surface_destroy(surface);
}

bool insideRect(const SDL_Rect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

// Shows the box until OK, Enter, Escape, closing the window or a close
// signal; false when no window could be made.
bool showOwnBox(const std::string& title, const std::string& text) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const BoxLayout l = measureBox(text);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, l.width,
                                          l.height, SDL_WINDOW_SHOWN | SDL_WINDOW_ALWAYS_ON_TOP);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_RaiseWindow(window);
    const Uint32 id = SDL_GetWindowID(window);
    bool hot = false;
    drawBox(window, l, text, hot);
    // As for the game's first frame: a script or test learns the box is up.
    if (std::getenv("GX_READY_LINE")) {
        std::fputs("ready\n", stderr);
        std::fflush(stderr);
    }
    bool done = false;
    while (!done && !Lib::closeSignalled()) {
        SDL_Event e;
        if (!SDL_WaitEventTimeout(&e, kBoxPollMs)) continue;
        switch (e.type) {
        case SDL_QUIT:
            done = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.windowID != id) break;
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) done = true;
            else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                drawBox(window, l, text, hot);
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_ESCAPE || k == SDLK_SPACE) done = true;
            break;
        }
        case SDL_MOUSEMOTION:
            if (hot != insideRect(l.button, e.motion.x, e.motion.y)) {
                hot = !hot;
                drawBox(window, l, text, hot);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && insideRect(l.button, e.button.x, e.button.y)) done = true;
            break;
        default:
            break;
        }
    }
    SDL_DestroyWindow(window);
    // The video subsystem stays up: the program ends after the box, and the
    // window system's libraries stay loaded for the leak checker to see.
    return true;
}
} // namespace

void MessageBox::showError(const std::string& title, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    std::fflush(stderr);
    if (!displayAvailable() || Lib::closeSignalled()) return;
    // Without a window of our own there is no box; standard error has it.
    showOwnBox(title, text);
}

} // namespace platform
