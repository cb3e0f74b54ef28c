#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/AssetLibrary.h"
#include "platform/Assets.h"
#include "platform/BitmapAssets.h"
#include "platform/BitmapData.h"

namespace td_test {

// Plain pictures of the battle field's sizes under their asset ids, put in
// place of the default library for the life of the object.
class FieldPictures : public platform::AssetLibrary {
public:
    FieldPictures() {
        const std::vector<std::pair<std::string, std::pair<int, int>>> sizes = {
            {"fog", {640, 480}},         {"cloud", {217, 78}},         {"snow_1", {91, 105}},
            {"snow_2", {91, 105}},       {"snow_3", {91, 105}},        {"snow_4", {91, 105}},
            {"frame_left", {16, 480}},   {"frame_right", {240, 480}},
        };
        uint32_t shade = 0xFF404040;
        for (const auto& [id, wh] : sizes) {
            _png[id] = platform::BitmapData(wh.first, wh.second, true, shade).encodePNG();
            shade += 0x00101010;
        }
    }
    bool exists(const std::string& id) const override { return _png.count(id) != 0; }
    std::optional<std::vector<uint8_t>> getBytes(const std::string& id) override {
        auto it = _png.find(id);
        if (it == _png.end()) return std::nullopt;
        return it->second;
    }

private:
    std::map<std::string, std::vector<uint8_t>> _png;
};

struct ScopedFieldPictures {
    ScopedFieldPictures() { platform::Assets::registerLibrary("default", std::make_shared<FieldPictures>()); }
    ~ScopedFieldPictures() {
        platform::BitmapAssets::clearCache();
        platform::Assets::unregisterLibrary("default");
    }
};

} // namespace td_test
