/*
 * Keeps one process-wide registry of font files on a private fontconfig set that holds only the
 * files added to it, with one Pango font map and two layout contexts, smooth and hinted without
 * smoothing. addFile adds each file once per canonical path, maps font names to the family found
 * inside it and takes the first name as the default; asset ids map to fonts. Each query first
 * loads the built-in files from the asset root, once, and unknown names fall back to the default.
 * reset releases the Pango and fontconfig objects and starts over.
 */
#include "platform/text/FontRegistry.h"
#include "platform/system/PlatformError.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <SDL.h>

#include <filesystem>
#include <map>
#include <set>
#include <vector>

namespace platform {
namespace {

// What a registered font name lays out with: the file's family and whether it is drawn unsmoothed.
struct Entry {
    std::string family;  // real family inside the file
    bool pixel = false;
};

// All registry state, built lazily by ensureConfig and ensureBuiltins and wiped by
// FontRegistry::reset.
struct State {
    FcConfig* config = nullptr;
    PangoFontMap* fontMap = nullptr;
    PangoContext* smooth = nullptr;
    PangoContext* pixel = nullptr;
    std::map<std::string, Entry> byName;   // font name -> entry
    std::map<std::string, std::string> files;  // file (one spelling) -> family
    std::map<std::string, Font> assets;   // asset id -> font
    std::string defaultName;
    std::string root;
    bool builtinsTried = false;
};

State& state() {
    static State s;
    return s;
}

// Pixel contexts get full hinting and no antialiasing, smooth ones gray antialiasing and no
// hinting; both hint metrics.
PangoContext* makeContext(PangoFontMap* map, bool pixel) {
    PangoContext* ctx = pango_font_map_create_context(map);
    cairo_font_options_t* opt = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_hint_style(opt, pixel ? CAIRO_HINT_STYLE_FULL : CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(opt, pixel ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(ctx, opt);
    // At 72 dpi one point is one pixel, so sizes given in pixels lay out at that many pixels.
    pango_cairo_context_set_resolution(ctx, 72.0);
    cairo_font_options_destroy(opt);
    return ctx;
}

// Runs once: a fresh fontconfig config starts empty, so the font map sees only files added through
// addFile.
void ensureConfig() {
    State& s = state();
    if (s.config) return;
    s.config = FcConfigCreate();
    s.fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(s.fontMap), s.config);
    s.smooth = makeContext(s.fontMap, false);
    s.pixel = makeContext(s.fontMap, true);
}

// One spelling per file ("./assets/f.ttf", "assets/f.ttf" and a link to it
// are one file): each spelling registered apart is another face set that the
// layout engine opens and scans.
std::string oneSpelling(const std::string& path) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::weakly_canonical(path, ec);
    // When the path cannot be made canonical, an absolute, lexically normalized path still merges
    // "./a" with "a".
    if (ec) p = std::filesystem::absolute(path, ec).lexically_normal();
    // If both attempts fail the path is kept as given.
    return ec ? path : p.string();
}

// Number of application faces added so far; addFile compares it before and after adding a file.
int fontCount(FcConfig* config) {
    FcFontSet* set = FcConfigGetFonts(config, FcSetApplication);
    return set ? set->nfont : 0;
}

// The family of the file's first face, from what the text system made of the
// file when it was added: asking the file itself would open it once more.
std::string addedFamily(FcConfig* config, const std::string& file) {
    FcFontSet* set = FcConfigGetFonts(config, FcSetApplication);
    // Scans from the newest face back, so the file just added is found first.
    for (int i = set ? set->nfont - 1 : -1; i >= 0; --i) {
        FcChar8* name = nullptr;
        int index = 0;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &name) != FcResultMatch || !name ||
            file != reinterpret_cast<const char*>(name))
            continue;
        // Only face 0 of a collection names the family; other faces are skipped.
        if (FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index) == FcResultMatch && index != 0) continue;
        FcChar8* family = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch && family)
            return reinterpret_cast<const char*>(family);
    }
    return "";
}

std::string findRoot() {
    State& s = state();
    // A root set by setAssetRoot wins; the search below is not stored, so it runs again on each
    // call.
    if (!s.root.empty()) return s.root;
    std::vector<std::filesystem::path> candidates;
    if (const char* env = SDL_getenv("DRUMHOLLOWSTEAD_ASSETS")) candidates.emplace_back(env);
    candidates.emplace_back("assets");
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path b(base);
        SDL_free(base);
        candidates.push_back(b / "assets");
        candidates.push_back(b / "bin" / "assets");
        candidates.push_back(b / ".." / "bin" / "assets");
    }
    for (auto& c : candidates) {
        std::error_code ec;
        // The first candidate holding a "fonts" folder is the root, tried in order: the assets
        // environment variable, "assets" in the working folder, then folders beside the
        // executable.
        if (std::filesystem::is_directory(c / "fonts", ec)) return c.string();
    }
    // No candidate found: the relative "assets", under which the built-ins are then simply
    // missing.
    return "assets";
}

// The engine's default font and the game's two file fonts, registered under
// the names the game's texts use, when their files are present.
void ensureBuiltins() {
    State& s = state();
    // Marked before trying, so missing or broken built-ins are not looked for again.
    if (s.builtinsTried) return;
    s.builtinsTried = true;
    std::string root = findRoot();
    struct Builtin { const char* file; const char* name; const char* id; bool pixel; };
    static const Builtin builtins[] = {
        {"fonts/nokiafc22.ttf", "", "assets/fonts/nokiafc22.ttf", true},
        {"fonts/mplus-2m-regular.ttf", "M+ 2m regular", "font_default", false},
        {"fonts/PixelMplus10-Regular.ttf", "PixelMplus10 Regular", "font_pixel", true},
    };
    for (const auto& b : builtins) {
        std::string path = (std::filesystem::path(root) / b.file).string();
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        try {
            Font f = FontRegistry::addFile(path, b.name, b.pixel);
            // An id already given by addAsset keeps its font.
            if (s.assets.find(b.id) == s.assets.end()) s.assets[b.id] = f;
            // The entry with an empty name is the engine's own font, registered under its family;
            // it becomes the default even when another font was added first.
            if (b.name[0] == 0) s.defaultName = f.fontName;
        } catch (const Error&) {
        }
    }
}

} // namespace

Font FontRegistry::addFile(const std::string& path, const std::string& fontName, bool pixel) {
    ensureConfig();
    State& s = state();
    std::string family;
    const std::string file = oneSpelling(path);
    // Files are keyed by their one spelling, so a second path to the same file reuses its family
    // without adding it again.
    auto it = s.files.find(file);
    if (it != s.files.end()) {
        family = it->second;
    } else {
        const int before = fontCount(s.config);
        // A file that fontconfig accepts but that adds no face is treated as unreadable too.
        if (!FcConfigAppFontAddFile(s.config, reinterpret_cast<const FcChar8*>(file.c_str())) ||
            fontCount(s.config) == before)
            throw Error("Cannot read font file \"" + path + "\"");
        family = addedFamily(s.config, file);
        if (family.empty()) throw Error("Font file \"" + path + "\" has no family name");
        // Tells Pango the configuration changed so layouts find the new family.
        pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(s.fontMap));
        s.files[file] = family;
    }
    std::string name = fontName.empty() ? family : fontName;
    // A name registered again takes the new file's family and pixel flag.
    s.byName[name] = Entry{family, pixel};
    // The family name also reaches the font unless something already holds that name.
    if (!s.byName.count(family)) s.byName[family] = Entry{family, pixel};
    // The first font added becomes the default while none is set.
    if (s.defaultName.empty()) s.defaultName = name;
    return Font{name, pixel};
}

Font FontRegistry::addAsset(const std::string& id, const std::string& path, const std::string& fontName, bool pixel) {
    Font f = addFile(path, fontName, pixel);
    // Registers first, so a file that fails leaves the id as it was.
    state().assets[id] = f;
    return f;
}

Font FontRegistry::getFont(const std::string& id) {
    ensureBuiltins();
    auto it = state().assets.find(id);
    if (it != state().assets.end()) return it->second;
    return defaultFont();
}

bool FontRegistry::hasAsset(const std::string& id) {
    ensureBuiltins();
    return state().assets.count(id) != 0;
}

bool FontRegistry::hasFont(const std::string& fontName) {
    ensureBuiltins();
    return state().byName.count(fontName) != 0;
}

Font FontRegistry::defaultFont() {
    ensureBuiltins();
    State& s = state();
    auto it = s.byName.find(s.defaultName);
    // No font registered: an empty name, which family() and isPixel() resolve through the default
    // as well.
    if (it == s.byName.end()) return Font{"", false};
    return Font{s.defaultName, it->second.pixel};
}

std::string FontRegistry::family(const std::string& fontName) {
    ensureBuiltins();
    State& s = state();
    auto it = s.byName.find(fontName);
    if (it == s.byName.end()) it = s.byName.find(s.defaultName);
    // "sans" only when no font is registered at all; the private configuration has no system fonts
    // behind it.
    return it == s.byName.end() ? std::string("sans") : it->second.family;
}

bool FontRegistry::isPixel(const std::string& fontName) {
    ensureBuiltins();
    State& s = state();
    auto it = s.byName.find(fontName);
    if (it == s.byName.end()) it = s.byName.find(s.defaultName);
    // An unknown name with no default answers false.
    return it != s.byName.end() && it->second.pixel;
}

void FontRegistry::setAssetRoot(const std::string& dir) { state().root = dir; }
std::string FontRegistry::assetRoot() { return findRoot(); }

PangoContext* FontRegistry::context(bool pixel) {
    ensureConfig();
    ensureBuiltins();
    State& s = state();
    // With no font at all the layout engine still lays text out, but leaves
    // line heights unwritten: measuring would read garbage.
    if (s.byName.empty())
        throw Error("No font to draw text with: \"fonts/nokiafc22.ttf\" was not found under \"" + findRoot() +
                    "\" and no other font was added");
    // Both contexts share one font map, so a font added later is seen by both.
    return pixel ? s.pixel : s.smooth;
}

void FontRegistry::reset() {
    State& s = state();
    // Contexts go before the font map and the map before the config they use; replacing the state
    // also clears builtinsTried, so the built-ins load again on next use.
    if (s.smooth) g_object_unref(s.smooth);
    if (s.pixel) g_object_unref(s.pixel);
    if (s.fontMap) g_object_unref(s.fontMap);
    if (s.config) FcConfigDestroy(s.config);
    s = State();
}

} // namespace platform
