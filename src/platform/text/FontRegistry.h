#pragma once
#include <optional>
#include <string>

typedef struct _PangoContext PangoContext;

namespace platform {

// A font as the text fields know it: the name a text format gives.
struct Font {
    std::string fontName;
    bool pixel = false;  // drawn without smoothing
};

// The fonts text fields can use. Only fonts registered here are ever used
// (no system fonts), so layouts are the same on every machine. A font name
// that is not registered falls back to the default font, which is the
// engine's own font file (loaded on first use) or else the first one added.
class FontRegistry {
public:
    // Registers a font file under a font name (empty: the file's own family
    // name) and answers the font. A file is added to the text system once,
    // however its path is spelt. Throws platform::Error naming the file when
    // it cannot be read as a font.
    static Font addFile(const std::string& path, const std::string& fontName = "", bool pixel = false);
    // Makes an asset id name a font file (registering the file).
    static Font addAsset(const std::string& id, const std::string& path, const std::string& fontName = "",
                         bool pixel = false);
    // The font of an asset id; an unknown id answers the default font.
    static Font getFont(const std::string& id);
    static bool hasAsset(const std::string& id);
    static bool hasFont(const std::string& fontName);
    static Font defaultFont();
    // The family to lay out with for a font name (the default's for unknown names).
    static std::string family(const std::string& fontName);
    static bool isPixel(const std::string& fontName);

    // Folder holding "fonts/..." of the built-in fonts; found next to the
    // program when not set.
    static void setAssetRoot(const std::string& dir);
    static std::string assetRoot();

    // Layout contexts over the registered fonts (smooth and unsmoothed).
    // Throws platform::Error naming the missing engine font when no font is
    // registered at all.
    static PangoContext* context(bool pixel);

    // Forgets every font and the asset root, as at start (tests).
    static void reset();
};

} // namespace platform
