/*
 * Turns asset ids into decoded pictures: getBitmapData takes bytes from the byte source set here,
 * or else from Assets, decodes them as PNG and keeps the result per id in one shared registry. The
 * registry also holds bitmap classes by name, and registering a name again replaces the class that
 * getClass returns.
 */
#include "platform/assets/BitmapAssets.h"
#include "platform/system/Report.h"

#include "platform/assets/Assets.h"

#include <cstdio>
#include <unordered_map>

namespace platform {

namespace {
struct Registry {
    BitmapAssets::ByteSource source;
    std::unordered_map<std::string, std::shared_ptr<BitmapData>> cache;
    std::unordered_map<std::string, std::shared_ptr<BitmapClass>> classes;
};
Registry& R() {
    static Registry r;
    return r;
}
} // namespace

void BitmapAssets::setByteSource(ByteSource source) { R().source = std::move(source); }

std::shared_ptr<BitmapData> BitmapAssets::getBitmapData(const std::string& id, bool useCache) {
    Registry& r = R();
    // With useCache false the cache is neither read nor written, so each call decodes anew.
    if (useCache) {
        auto it = r.cache.find(id);
        if (it != r.cache.end()) return it->second;
    }
    std::optional<std::vector<uint8_t>> bytes;
    if (r.source) bytes = r.source(id);
    else if (Assets::exists(id)) bytes = Assets::getBytes(id);
    if (!bytes) {
        report("Assets", "There is no BitmapData asset with an ID of \"" + id + "\"");
        return nullptr;
    }
    auto bmp = BitmapData::fromPNG(*bytes, id);
    if (useCache) r.cache[id] = bmp;
    return bmp;
}

void BitmapAssets::removeBitmapData(const std::string& id) { R().cache.erase(id); }

void BitmapAssets::clearCache() { R().cache.clear(); }

std::shared_ptr<BitmapClass> BitmapAssets::registerClass(
    const std::string& name, std::function<std::shared_ptr<BitmapData>(int32_t, int32_t)> create) {
    auto cls = std::make_shared<BitmapClass>(BitmapClass{name, std::move(create)});
    R().classes[name] = cls;
    return cls;
}

std::shared_ptr<BitmapClass> BitmapAssets::getClass(const std::string& name) {
    auto it = R().classes.find(name);
    return it == R().classes.end() ? nullptr : it->second;
}

} // namespace platform
