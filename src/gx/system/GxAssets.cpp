/*
 * Small helpers over the platform asset libraries. drawLogo fills a fixed set of polygons into a
 * graphics object, and getBitmapData and getSound load one asset by id. cacheSounds hands each
 * sound id the libraries list to the sound front end.
 */
#include "gx/system/GxAssets.h"
#include "platform/system/Report.h"

#include <cstdio>

#include "gx/GxG.h"
#include "gx/system/frontEnds/SoundFrontEnd.h"
#include "platform/assets/Assets.h"
#include "platform/assets/BitmapAssets.h"
#include "platform/graphics/BitmapData.h"
#include "platform/graphics/Graphics.h"
#include "platform/sound/Sound.h"

namespace gx {

namespace {
// One filled shape of the logo: a colour and its outline points in the 100 x 100 square, each
// outline ending on its first point.
struct Polygon {
    uint32_t color;
    std::initializer_list<std::pair<double, double>> points;
};
} // namespace

void GxAssets::drawLogo(platform::Graphics& graph) {
    static const Polygon polygons[] = {
        {0x00B922, {{50, 13}, {51, 13}, {87, 50}, {87, 51}, {51, 87}, {50, 87}, {13, 51}, {13, 50}, {50, 13}}},
        {0xFFC132, {{0, 0}, {25, 0}, {50, 13}, {13, 50}, {0, 25}, {0, 0}}},
        {0xF5274E, {{100, 0}, {75, 0}, {51, 13}, {87, 50}, {100, 25}, {100, 0}}},
        {0x3641FF, {{0, 100}, {25, 100}, {50, 87}, {13, 51}, {0, 75}, {0, 100}}},
        {0x04CDFB, {{100, 100}, {75, 100}, {51, 87}, {87, 51}, {100, 75}, {100, 100}}},
    };
    for (const auto& p : polygons) {
        graph.beginFill(p.color);
        bool first = true;
        // The first point starts the outline with moveTo, and each later point draws a line to it,
        // so the listed order is the outline's order.
        for (const auto& [x, y] : p.points) {
            if (first) graph.moveTo(x, y);
            else graph.lineTo(x, y);
            first = false;
        }
        graph.endFill();
    }
}

std::shared_ptr<platform::BitmapData> GxAssets::getBitmapData(const std::string& id) {
    return platform::BitmapAssets::getBitmapData(id, false);
}

std::shared_ptr<platform::Sound> GxAssets::getSound(const std::string& id) {
    const std::string name = id + ".ogg";
    auto bytes = platform::Assets::getBytes(name);
    // A missing asset is reported under the full name with its extension and gives a null sound.
    if (!bytes) {
        platform::report("Assets", "There is no Sound asset with an ID of \"" + name + "\"");
        return nullptr;
    }
    return platform::Sound::fromBytes(*bytes, name);
}

void GxAssets::cacheSounds() {
    // Without a sound front end there is nowhere to cache into, so the call does nothing.
    if (!GxG::sound) return;
    for (const auto& id : platform::Assets::list(platform::AssetType::SOUND)) GxG::sound->cache(id);
}

} // namespace gx
