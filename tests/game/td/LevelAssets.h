#pragma once
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FieldPictures.h"
#include "platform/AssetLibrary.h"
#include "platform/Assets.h"

namespace td_test {

// The six written level maps ("level_1" ... "level_6", from the map tool's
// output) as the default asset library, with plain stage and rule-tile
// pictures and the field's pictures, for the life of the object.
class LevelAssets : public FieldPictures {
public:
    LevelAssets() {
        auto lib = std::make_shared<Maps>();
        for (int n = 1; n <= 6; ++n) {
            std::ifstream f(std::string(GX_MAPS_DIR) + "/level_" + std::to_string(n) + ".tmx", std::ios::binary);
            std::stringstream s;
            s << f.rdbuf();
            lib->texts["level_" + std::to_string(n)] = s.str();
        }
        _previous = platform::Assets::getLibrary("default");
        platform::Assets::registerLibrary("default", lib);
        solid("ruletiles", 96, 32, 0xFF800000);
        for (auto [n, rows] : std::vector<std::pair<int, int>>{{1, 30}, {2, 25}, {3, 27}, {4, 30}, {5, 32}, {6, 40}})
            solid("l_" + std::to_string(n) + "_tileset", 384, 32 * rows, 0xFF305030);
    }
    ~LevelAssets() {
        if (_previous) platform::Assets::registerLibrary("default", _previous);
        else platform::Assets::unregisterLibrary("default");
    }

    // Adds or replaces a text asset (a map of a test's own).
    void text(const std::string& id, const std::string& body) {
        std::static_pointer_cast<Maps>(platform::Assets::getLibrary("default"))->texts[id] = body;
    }

private:
    struct Maps : platform::AssetLibrary {
        std::map<std::string, std::string> texts;
        bool exists(const std::string& id) const override { return texts.count(id) != 0; }
        std::optional<std::vector<uint8_t>> getBytes(const std::string& id) override {
            auto it = texts.find(id);
            if (it == texts.end()) return std::nullopt;
            return std::vector<uint8_t>(it->second.begin(), it->second.end());
        }
    };
    std::shared_ptr<platform::AssetLibrary> _previous;
};

} // namespace td_test
