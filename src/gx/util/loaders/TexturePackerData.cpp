/*
 * Reads a texture atlas JSON description into TextureAtlasFrame records and fetches the sheet
 * image through the graphics cache. The constructor calls parseData, which adds the image to
 * GxG::bitmap and loads the description text through platform::Assets. It then passes that text to
 * parseFrames, which checks every entry and converts its rectangles, swapping width and height for
 * rotated frames. Any bad entry throws Error before frames is changed.
 */
#include "gx/util/loaders/TexturePackerData.h"

#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"
#include "gx/util/GxDestroyUtil.h"
#include "gx/util/GxJson.h"
#include "platform/assets/Assets.h"

namespace gx {

TexturePackerData::TexturePackerData(const std::optional<std::string>& Description,
                                     const std::optional<std::string>& AssetName)
    : frames(std::vector<Ref<TextureAtlasFrame>>{}), assetName(AssetName), description(Description) {
    // Because parsing runs here, constructing the object throws on a missing or damaged
    // description.
    parseData();
}

namespace {

// Missing, false and 0 read false; any other number and true read true.
bool readFlag(const Dynamic& entry, const char* key) {
    // "rotated": 1 reads true, while "rotated": "yes" reads false.
    const Dynamic v = entry.get(key);
    if (v.isBool()) return v.asBool();
    if (v.isNumber()) return v.asNumber() != 0;
    return false;
}

double readNumber(const Dynamic& obj, const char* key) {
    const Dynamic v = obj.get(key);
    // A missing or non-numeric field reads 0, so a frame with no "x" sits at x 0.
    return v.isNumber() ? v.asNumber() : 0.0;
}

Dynamic requireObject(const Dynamic& entry, const char* key, size_t index, const std::string& what) {
    const Dynamic v = entry.get(key);
    if (!v.isObject())
        throw Error("Texture atlas " + what + ": frame " + std::to_string(index) + " has no \"" + key +
                    "\" object");
    return v;
}

} // namespace

std::vector<Ref<TextureAtlasFrame>> TexturePackerData::parseFrames(const std::string& json, const std::string& what) {
    const Dynamic root = GxJson::parse(json, "texture atlas " + what);
    if (!root.isObject() || !root.has("frames"))
        throw Error("Texture atlas " + what + " has no \"frames\" list");
    const Dynamic list = root.get("frames");
    if (!list.isArray())
        throw Error("Texture atlas " + what + ": \"frames\" is not an array (only the array form is read)");
    // Every entry is checked before the first record is kept, so a damaged
    // description adds nothing.
    std::vector<Ref<TextureAtlasFrame>> out;
    out.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const Dynamic entry = list.at(i);
        if (!entry.isObject())
            throw Error("Texture atlas " + what + ": frame " + std::to_string(i) + " is not an object");
        // All three required objects are fetched before any record is made, so a missing one
        // throws without a half-built frame.
        const Dynamic rect = requireObject(entry, "frame", i, what);
        const Dynamic spriteSource = requireObject(entry, "spriteSourceSize", i, what);
        const Dynamic source = requireObject(entry, "sourceSize", i, what);
        auto f = std::make_shared<TextureAtlasFrame>();
        f->trimmed = readFlag(entry, "trimmed");
        f->rotated = readFlag(entry, "rotated");
        const Dynamic name = entry.get("filename");
        if (name.isString()) f->name = name.asString();
        f->sourceSize = GxPoint::get(readNumber(source, "w"), readNumber(source, "h"));
        f->offset = GxPoint::get(0, 0);
        // offset comes from spriteSourceSize and is where the stored area's corner lies inside the
        // full sourceSize picture.
        f->offset->set(readNumber(spriteSource, "x"), readNumber(spriteSource, "y"));
        const double x = readNumber(rect, "x"), y = readNumber(rect, "y");
        const double w = readNumber(rect, "w"), h = readNumber(rect, "h");
        // A rotated frame swaps its width and height, so w 20 and h 50 become a rectangle 50 wide
        // and 20 tall, and the -90 degrees turns it back upright.
        if (f->rotated) {
            f->frame = std::make_shared<platform::Rectangle>(x, y, h, w);
            f->additionalAngle = -90;
        } else {
            f->frame = std::make_shared<platform::Rectangle>(x, y, w, h);
            f->additionalAngle = 0;
        }
        out.push_back(f);
    }
    return out;
}

void TexturePackerData::parseData() {
    // Returns without reading when frames already holds records or when either id is missing, so a
    // second call adds nothing.
    if ((frames && !frames->empty()) || !assetName || !description) return;
    if (GxG::bitmap) {
        // If the cache adds nothing, asset stays empty and parsing still goes on.
        if (auto entry = GxG::bitmap->add(*assetName)) asset = entry->bitmap;
    }
    auto text = platform::Assets::getText(*description);
    if (!text) throw Error("Texture atlas description not found: " + *description);
    auto read = parseFrames(*text, *description);
    // frames is created again if it has been cleared, so the records can be appended.
    if (!frames) frames.emplace();
    for (auto& f : read) frames->push_back(f);
}

void TexturePackerData::destroy() {
    // Each frame is destroyed before the list itself is dropped.
    if (frames) GxDestroyUtil::destroyArray(*frames);
    frames.reset();
    assetName.reset();
    description.reset();
    asset.reset();
}

} // namespace gx
