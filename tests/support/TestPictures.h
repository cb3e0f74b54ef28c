#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/assets/BitmapAssets.h"
#include "platform/graphics/BitmapData.h"

namespace testsupport {

// Pictures made in a test, served by asset id while the object lives; other
// ids still come from the registered asset libraries.
//
//   TestPictures pics;
//   pics.strip("bc_default", 0xFF000000, 0xFF616161, 0xFF969696);
class TestPictures {
public:
    TestPictures() {
        platform::BitmapAssets::clearCache();
        platform::BitmapAssets::setByteSource([this](const std::string& id) -> std::optional<std::vector<uint8_t>> {
            auto it = _pngs.find(id);
            if (it != _pngs.end()) return it->second;
            if (platform::Assets::exists(id)) return platform::Assets::getBytes(id);
            return std::nullopt;
        });
    }
    ~TestPictures() {
        platform::BitmapAssets::setByteSource(nullptr);
        platform::BitmapAssets::clearCache();
    }
    TestPictures(const TestPictures&) = delete;
    TestPictures& operator=(const TestPictures&) = delete;

    void add(const std::string& id, const platform::BitmapData& picture) {
        _pngs[id] = picture.encodePNG();
        platform::BitmapAssets::removeBitmapData(id);
    }
    // A solid picture.
    void solid(const std::string& id, int width, int height, uint32_t argb) {
        add(id, platform::BitmapData(width, height, true, argb));
    }
    // A 1 x 3 button strip: normal, highlight, pressed from the top.
    void strip(const std::string& id, uint32_t normal, uint32_t highlight, uint32_t pressed) {
        platform::BitmapData b(1, 3, true, 0);
        b.setPixel32(0, 0, normal);
        b.setPixel32(0, 1, highlight);
        b.setPixel32(0, 2, pressed);
        add(id, b);
    }
    // The three strips of the flat buttons, in their real colours.
    void flatStrips() {
        strip("bc_default", 0xFF000000, 0xFF616161, 0xFF969696);
        strip("bc_alpha", 0x00000000, 0x48FFFFFF, 0x48000000);
        strip("bc_blue", 0xFF000F6D, 0xFF313D89, 0xFF000A47);
    }

private:
    std::map<std::string, std::vector<uint8_t>> _pngs;
};

} // namespace testsupport
