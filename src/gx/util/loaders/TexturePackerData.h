#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gx/GxRef.h"
#include "gx/interfaces/IGxDestroyable.h"
#include "gx/util/loaders/TextureAtlasFrame.h"
#include "platform/graphics/BitmapData.h"

namespace gx {

// A texture atlas description (the JSON array form: {"frames": [...]})
// read into frame records; the sheet image comes through the graphics cache.
class TexturePackerData : public IGxDestroyable {
public:
    // Reads at once; a damaged or incomplete description raises gx::Error
    // naming the description's asset id.
    TexturePackerData(const std::optional<std::string>& Description, const std::optional<std::string>& AssetName);

    std::optional<std::vector<Ref<TextureAtlasFrame>>> frames;
    std::optional<std::string> assetName;
    std::optional<std::string> description;
    std::shared_ptr<platform::BitmapData> asset;

    virtual void parseData();
    void destroy() override;

    // Reads a description text into records without touching the cache;
    // parseData uses it, and so can anything that has the text already.
    static std::vector<Ref<TextureAtlasFrame>> parseFrames(const std::string& json, const std::string& what);
};

} // namespace gx
