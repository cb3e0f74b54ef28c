#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/BitmapData.h"

namespace platform {

// An embedded bitmap class: a full dotted name and a factory that makes a new
// bitmap of it (the factory is given width and height, usually 0 and 0).
struct BitmapClass {
    std::string name;
    std::function<std::shared_ptr<BitmapData>(int32_t, int32_t)> create;
};

// Pictures by asset id, decoded from the asset bytes, with a cache that can
// be bypassed and emptied per id; and the registry of embedded bitmap classes.
class BitmapAssets {
public:
    using ByteSource = std::function<std::optional<std::vector<uint8_t>>(const std::string&)>;

    // Where asset bytes come from; by default the asset registry (Assets).
    static void setByteSource(ByteSource source);
    // The decoded picture, or none when the id is missing (reported on
    // standard error naming the id). Damaged data throws platform::Error.
    static std::shared_ptr<BitmapData> getBitmapData(const std::string& id, bool useCache = true);
    static void removeBitmapData(const std::string& id);
    static void clearCache();

    static std::shared_ptr<BitmapClass> registerClass(const std::string& name,
                                                      std::function<std::shared_ptr<BitmapData>(int32_t, int32_t)> create);
    static std::shared_ptr<BitmapClass> getClass(const std::string& name);
};

} // namespace platform
