#pragma once
#include <memory>
#include <string>

namespace platform {
class BitmapData;
class Graphics;
class Sound;
} // namespace platform

namespace gx {

// The engine's font names and small helpers over the platform's assets.
class GxAssets {
public:
    static inline std::string FONT_DEFAULT = "Nokia Cellphone FC Small";
    static inline std::string FONT_DEBUGGER = "Arial";

    // Fills the engine logo (five polygons in a 100 x 100 square) into graph,
    // on top of what it holds.
    static void drawLogo(platform::Graphics& graph);
    // The picture of an asset id, bypassing the bitmap cache; none when missing.
    static std::shared_ptr<platform::BitmapData> getBitmapData(const std::string& id);
    // The sound of an asset id given without extension (".ogg" is added);
    // none when missing.
    static std::shared_ptr<platform::Sound> getSound(const std::string& id);
    // Loads and keeps every sound the asset libraries list, in their order.
    static void cacheSounds();
};

} // namespace gx
