/*
 * Exercises TiledMap parsing end to end: map attributes and properties, tile sets and their gid
 * ranges, plain and zlib layers, object groups and objects, loading by id through the asset
 * library, and the error text for each missing element or attribute. Further tests cover the
 * noload list and name clashes, then TiledTileSet, TiledTile and TiledReader on their own.
 * levelXml builds a two-set level, and TextLibrary serves stored XML as bytes by id so a map can
 * be built from a name.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TiledFixtures.h"
#include "gx/GxRef.h"
#include "gx/addons/editors/tiled/TiledLayer.h"
#include "gx/addons/editors/tiled/TiledMap.h"
#include "gx/addons/editors/tiled/TiledObject.h"
#include "gx/addons/editors/tiled/TiledObjectGroup.h"
#include "gx/addons/editors/tiled/TiledReader.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"

using namespace gx;
using namespace tiled_test;

namespace {

// A small level: two tile sets, a plain and a zlib layer, properties and objects.
std::string levelXml() {
    // The collidable layer holds 0x80000182u, which is gid 386 with the horizontal flip bit, and
    // 388, one past the last rules tile.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.0" orientation="orthogonal" renderorder="right-down" width="3" height="2" tilewidth="32" tileheight="32">
 <properties><property name="title" value="first"/><property name="title" value="second"/></properties>
 )" + levelTilesets() + R"(
 <layer name="background" width="3" height="2">
  <properties><property name="tileset" value="background"/></properties>
  <data encoding="base64">
   )" + cells64({1, 2, 3, 384, 0, 7}) + R"(
  </data>
 </layer>
 <layer name="collidable" width="3" height="2" visible="0" opacity="0.5">
  <data encoding="base64" compression="zlib">)" + cells64({385, 0x80000182u, 388, 0, 386, 0}, true) + R"(</data>
 </layer>
 <objectgroup name="enemies" color="#ff8000" visible="1">
  <object x="10" y="20"/>
  <object name="door" type="exit" x="1" y="2" width="3" height="4" rotation="45.5" gid="386"/>
 </objectgroup>
</map>)";
}

class TextLibrary : public platform::AssetLibrary {
public:
    // Maps each asset id to its file text.
    std::map<std::string, std::string> texts;
    bool exists(const std::string& id) const override { return texts.count(id) > 0; }
    // Returns nullopt for an unknown id, so absence differs from an empty file.
    std::optional<std::vector<uint8_t>> getBytes(const std::string& id) override {
        auto it = texts.find(id);
        if (it == texts.end()) return std::nullopt;
        return std::vector<uint8_t>(it->second.begin(), it->second.end());
    }
};

} // namespace

TEST(TiledMap, ReadsALevelIntoTileSetsLayersAndGroups) {
    auto map = gx::make<TiledMap>(doc(levelXml()));
    EXPECT_EQ(map->version, "1.0");
    EXPECT_EQ(map->width, 3);
    // Full sizes are cell counts times tile size: 3 x 32 = 96 wide and 2 x 32 = 64 high.
    EXPECT_EQ(map->fullWidth, 96);
    EXPECT_EQ(map->fullHeight, 64);
    EXPECT_EQ(map->properties->get("title"), "second");

    auto bg = map->getTileSet("background");
    auto rules = map->getTileSet("ruletiles32");
    ASSERT_TRUE(bg && rules);
    EXPECT_EQ(bg->numRows, 12);
    EXPECT_EQ(bg->numCols, 32);
    // The two counts multiply to the tile count: 12 x 32 = 384.
    EXPECT_EQ(bg->numTiles, 384);
    // The rules image, 96 x 32, holds three 32-pixel tiles, so its gids run from 385 to 387; 388
    // has no owner, and neither does gid 0, the empty cell.
    EXPECT_EQ(rules->numTiles, 3);
    EXPECT_EQ(map->getGidOwner(385), rules);
    EXPECT_EQ(map->getGidOwner(388), nullptr);
    EXPECT_EQ(map->getGidOwner(0), nullptr);
    EXPECT_EQ(rules->fromGid(385), 1);
    EXPECT_EQ(rules->toGid(0), 385);
    // Gid 386 is 385 + 1, which is the fixture's tile id 1 with kind=wall; 385 is tile 0, which
    // has no properties, and 384 belongs to the other set.
    EXPECT_EQ(rules->getPropertiesByGid(386)->get("kind"), "wall");
    EXPECT_EQ(rules->getPropertiesByGid(385), nullptr);
    EXPECT_EQ(rules->getPropertiesByGid(384), nullptr);

    ASSERT_EQ(map->layers.size(), 2u);
    auto background = map->getLayer("background");
    EXPECT_EQ(background->properties->get("tileset"), "background");
    EXPECT_TRUE(background->visible);
    EXPECT_EQ(background->opacity, 1);
    // The raw cells come back as written, including 0 for an empty cell.
    EXPECT_EQ(background->tileArray(), (std::vector<int32_t>{1, 2, 3, 384, 0, 7}));
    // The layer holds its map weakly, so lock yields the owning map while it lives.
    EXPECT_EQ(background->map.lock(), map);

    auto collidable = map->getLayer("collidable");
    EXPECT_FALSE(collidable->visible);
    EXPECT_EQ(collidable->opacity, 0.5);
    // 0x80000182u reads as 386, so flip bits are stripped, and 388 reads as 0 because no set owns
    // it.
    EXPECT_EQ(collidable->tileArray(), (std::vector<int32_t>{385, 386, 0, 0, 386, 0}));
    ASSERT_TRUE(collidable->tiles[1]);
    EXPECT_TRUE(collidable->tiles[1]->isFlipHorizontally);
    EXPECT_EQ(collidable->tiles[2], nullptr);  // 388 lies past every set

    auto group = map->getObjectGroup("enemies");
    ASSERT_TRUE(group);
    // The "#ff8000" colour attribute is read as hex into 0xFF8000.
    EXPECT_EQ(group->color, 0xFF8000);
    EXPECT_TRUE(group->visible);
    ASSERT_EQ(group->objects.size(), 2u);
    auto plain = group->objects[0];
    // An object without a name gets "[object]", without a type it takes its group's name, and
    // without a gid or shape child it is a rectangle.
    EXPECT_EQ(plain->name, "[object]");
    EXPECT_EQ(plain->type, "enemies");
    EXPECT_EQ(plain->objectType, TiledObject::RECTANGLE);
    EXPECT_FALSE(plain->flippedHorizontally());
    EXPECT_FALSE(plain->flippedVertically());
    EXPECT_EQ(plain->group.lock(), group);
    auto door = group->objects[1];
    // A gid makes the object a tile object, and shared points to that tile's properties: 386 gives
    // kind=wall.
    EXPECT_EQ(door->objectType, TiledObject::TILE);
    EXPECT_EQ(door->angle, 45.5);
    ASSERT_TRUE(door->shared);
    EXPECT_EQ(door->shared->get("kind"), "wall");
    EXPECT_EQ(door->gid, 386);
}

TEST(TiledMap, ReadsFromTheAssetLibraryAndRefusesUnknownIds) {
    auto lib = std::make_shared<TextLibrary>();
    lib->texts["level_test"] = levelXml();
    // Registering the library under "default" lets TiledMap be built from an id; it is
    // unregistered at the end so the registration does not outlive this test.
    platform::Assets::registerLibrary("default", lib);
    auto map = gx::make<TiledMap>("level_test");
    EXPECT_EQ(map->layers.size(), 2u);
    // An unknown id throws with the id in its message.
    EXPECT_NE(errorOf([] { gx::make<TiledMap>("level_none"); }).find("level_none"), std::string::npos);
    platform::Assets::unregisterLibrary("default");
}

TEST(TiledMap, MalformedFilesGiveTheirErrorTexts) {
    const std::string head = R"(<map width="1" height="1" tilewidth="32" tileheight="32">)";
    const std::string ts = R"(<tileset name="t" tilewidth="32" tileheight="32"><image source="a" width="32" height="32"/></tileset>)";
    // readTiles marks cases whose error appears only when tileArray decodes the data, not while
    // the map is built.
    struct Case { std::string xml; std::string error; bool readTiles; };
    // Each entry names the first missing piece the parser reports; a layer with no data child
    // already fails while the map is built.
    const Case cases[] = {
        {"<world/>", "Document is missing element map", false},
        {R"(<map height="1" tilewidth="32" tileheight="32"/>)", "map is missing attribute width", false},
        {head + R"(<tileset firstgid="1" source="x.tsx"/></map>)", "tileset is missing attribute name", false},
        {head + R"(<tileset name="t"/></map>)", "tileset is missing element image", false},
        {head + R"(<tileset name="t"><image source="a" width="1"/></tileset></map>)", "image is missing attribute height", false},
        {head + R"(<properties><property name="a"/></properties></map>)", "property is missing attribute value", false},
        {head + R"(<layer name="l" width="1" height="1"/></map>)", "Error loading TiledLayer level data", false},
        {head + R"(<layer width="1" height="1"><data/></layer></map>)", "layer is missing attribute name", false},
        {head + R"(<layer name="l" height="1"><data/></layer></map>)", "layer is missing attribute width", false},
        {head + R"(<objectgroup/></map>)", "objectgroup is missing attribute name", false},
        {head + R"(<objectgroup name="g"><object x="1"/></objectgroup></map>)", "object is missing attribute y", false},
        {head + R"(<objectgroup name="g"><object x="1" y="1"><polyline/></object></objectgroup></map>)",
         "polyline is missing attribute points", false},
        {head + ts + R"(<layer name="l" width="1" height="1"><data>AQAAAA==</data></layer></map>)",
         "data is missing attribute encoding", true},
        {head + ts + R"(<layer name="l" width="1" height="1"><data encoding="csv">1</data></layer></map>)",
         "Must use Base64 encoding (with or without zlip compression) in order to get 1D Array.", true},
        {head + ts + R"(<layer name="l" width="1" height="1"><data encoding="base64" compression="gzip">AQAAAA==</data></layer></map>)",
         "TiledLayer - data compression type not supported!", true},
        {head + ts + R"(<layer name="l" width="1" height="1"><data encoding="base64"></data></layer></map>)",
         "data does not have data", true},
        {head + ts + R"(<layer name="l" width="1" height="1"><data encoding="base64"><tile gid="1"/></data></layer></map>)",
         "data does not only have data", true},
    };
    for (const auto& c : cases) {
        std::string err = errorOf([&] {
            auto map = gx::make<TiledMap>(doc(c.xml));
            // at() throws if no layer was parsed, rather than reading past the end.
            if (c.readTiles) map->layers.at(0)->tileArray();
        });
        EXPECT_EQ(err, c.error) << c.xml;
    }
    // A null document or a null byte array gives the generic format error.
    EXPECT_EQ(errorOf([] { gx::make<TiledMap>(std::shared_ptr<platform::XmlDocument>{}); }), "Unknown TMX map format");
    EXPECT_EQ(errorOf([] { TiledTileSet t(std::shared_ptr<platform::ByteArray>{}); }), "Unknown TMX tileset format");
    // Bad zlib data and unparsable XML carry their reader's own errors.
    EXPECT_NE(errorOf([&] {
                  auto map = gx::make<TiledMap>(doc(head + ts +
                      R"(<layer name="l" width="1" height="1"><data encoding="base64" compression="zlib">AQAAAA==</data></layer></map>)"));
                  map->layers[0]->tileArray();
              }).find("zlib"),
              std::string::npos);
    // Malformed XML already fails inside parse, and only a non-empty message is required.
    EXPECT_FALSE(errorOf([] { doc("<map"); }).empty());
}

TEST(TiledMap, DefaultsNoLoadListsAndLastOfAName) {
    // Builds a tileset element from a name and a first gid; the immediately invoked lambda yields
    // "keep" starting at gid 1.
    const std::string ts = [](const char* name, int first) {
        return std::string("<tileset firstgid=\"") + std::to_string(first) + "\" name=\"" + name +
               "\" tilewidth=\"8\" tileheight=\"8\"><image source=\"a\" width=\"8\" height=\"8\"/></tileset>";
    }("keep", 1);
    // The noload value mixes ';', '|', ',' and spaces; the expected set shows each acts as a
    // separator and the spaces around names are dropped.
    const std::string xml = std::string(R"(<map width="2" height="1" tilewidth="8" tileheight="8">
  <properties><property name="noload" value=" skipSet ;skipLayer|  skipGroup,skipMore "/></properties>)") +
        ts + R"(<tileset firstgid="5" name="keep" tilewidth="8" tileheight="8"><image source="b" width="8" height="8"/></tileset>
  <tileset firstgid="9" name="skipSet" tilewidth="8" tileheight="8"><image source="c" width="8" height="8"/></tileset>
  <layer name="twice" width="2" height="1"><data encoding="base64">AQAAAA==</data></layer>
  <layer name="twice" width="7" height="1"><data encoding="base64">AQAAAA==</data></layer>
  <layer name="skipLayer" width="2" height="1"><data encoding="base64">AQAAAA==</data></layer>
  <objectgroup name="skipGroup"/><objectgroup name="skipMore"/><objectgroup name="other"/>
</map>)";
    auto map = gx::make<TiledMap>(doc(xml));
    // A missing version reads as "unknown" and a missing orientation as "orthogonal".
    EXPECT_EQ(map->version, "unknown");
    EXPECT_EQ(map->orientation, "orthogonal");
    EXPECT_EQ(map->noLoadHash, (std::set<std::string>{"skipSet", "skipLayer", "skipGroup", "skipMore"}));
    // One set remains: skipSet is dropped by noload and the two "keep" sets collapse into one.
    ASSERT_EQ(map->tilesets.size(), 1u);
    EXPECT_EQ(map->getTileSet("keep")->firstGID, 5);  // the later set of a name wins
    // The second "twice" layer (width 7) replaces the first, and skipLayer is dropped.
    EXPECT_EQ(map->layers.size(), 2u);
    EXPECT_EQ(map->getLayer("twice")->width, 7);
    ASSERT_EQ(map->objectGroups.size(), 1u);
    auto other = map->getObjectGroup("other");
    // An object group with no attributes defaults to hidden, zero opacity and zero colour, unlike
    // a layer, which defaults to visible.
    EXPECT_FALSE(other->visible);
    EXPECT_EQ(other->opacity, 0);
    EXPECT_EQ(other->color, 0);
    EXPECT_TRUE(other->objects.empty());
}

TEST(TiledTileSet, SourceSetsAndSetsWithoutTileSize) {
    // A set that refers to an external source keeps its firstgid but has no name, and its tile
    // count falls back to 16777215, the same value as 0xFFFFFF below.
    auto e = doc(R"(<tileset firstgid="7" source="x.tsx"/>)")->root().node("tileset");
    TiledTileSet byRef(e);
    EXPECT_EQ(byRef.firstGID, 7);
    EXPECT_FALSE(byRef.name.has_value());
    EXPECT_EQ(byRef.numTiles, 16777215);

    auto bytes = std::make_shared<platform::ByteArray>(platform::ByteArray::fromString(
        R"(<?xml version="1.0"?><tileset name="open"><image source="a" width="64" height="64"/>
           <tile id="3"><properties><property name="p" value="1"/></properties></tile><tile id="-1"/><tile/></tileset>)"));
    // Built from bytes with no firstgid, the set starts at 1, and without a tile size it gets the
    // 0xFFFFFF count, so hasGid accepts a gid as large as 100000.
    TiledTileSet open(bytes);
    EXPECT_EQ(open.firstGID, 1);
    EXPECT_EQ(open.numTiles, 0xFFFFFF);
    EXPECT_TRUE(open.hasGid(100000));
    // tileProps is indexed by tile id up to the highest id with properties (3), giving four slots;
    // the slots with no properties stay null.
    ASSERT_EQ(open.tileProps.size(), 4u);
    EXPECT_EQ(open.tileProps[0], nullptr);
    EXPECT_EQ(open.getProperties(3)->get("p"), "1");
    EXPECT_EQ(open.getProperties(4), nullptr);
    // Ids past the array or below zero return null.
    EXPECT_EQ(open.getProperties(-1), nullptr);
}

TEST(TiledTile, DecodesFlipsAndRotation) {
    struct Case { uint32_t cell; bool h, v; int32_t rotate; };
    // The diagonal flag turns into a rotation: alone it reads as a vertical flip plus ROTATE_270,
    // with horizontal as ROTATE_90, with vertical as ROTATE_270, and with all three flags as a
    // horizontal flip plus ROTATE_270.
    const Case cases[] = {
        {5, false, false, TiledTile::ROTATE_0},
        {5 | TiledTile::FLIPPED_HORIZONTAL, true, false, TiledTile::ROTATE_0},
        {5 | TiledTile::FLIPPED_VERTICAL, false, true, TiledTile::ROTATE_0},
        {5 | TiledTile::FLIPPED_DIAGONAL, false, true, TiledTile::ROTATE_270},
        {5 | TiledTile::FLIPPED_DIAGONAL | TiledTile::FLIPPED_HORIZONTAL, false, false, TiledTile::ROTATE_90},
        {5 | TiledTile::FLIPPED_DIAGONAL | TiledTile::FLIPPED_VERTICAL, false, false, TiledTile::ROTATE_270},
        {5 | 0xE0000000u, true, false, TiledTile::ROTATE_270},
    };
    for (const auto& c : cases) {
        TiledTile t(static_cast<int32_t>(c.cell));
        EXPECT_EQ(t.tilesetID, 5) << std::hex << c.cell;
        // tileID keeps the raw cell with its flags, while tilesetID is the gid without flag bits,
        // 5 in every case.
        EXPECT_EQ(t.tileID, static_cast<int32_t>(c.cell));
        EXPECT_EQ(t.isFlipHorizontally, c.h) << std::hex << c.cell;
        EXPECT_EQ(t.isFlipVertically, c.v) << std::hex << c.cell;
        EXPECT_EQ(t.rotate, c.rotate) << std::hex << c.cell;
    }
}

TEST(TiledReader, NumberRules) {
    struct IntCase { const char* text; int32_t value; };
    // readInt parses an integer after whitespace and a sign and stops at the first other character
    // ("-7px" gives -7, "1e3" gives 1). Overflow clamps to the int32 range, no digits give 0, and
    // 0x or 0X prefixes read hex, with 0x80000003 kept as its bit pattern.
    const IntCase ints[] = {
        {"42", 42}, {"  -7px", -7}, {"+3", 3}, {"", 0}, {"abc", 0}, {"99999999999", 2147483647},
        {"-99999999999", INT32_MIN}, {"0x10", 16}, {"0XfF", 255}, {"0x80000003", static_cast<int32_t>(0x80000003u)},
        {"0x", 0}, {"1e3", 1},
    };
    for (const auto& c : ints) EXPECT_EQ(TiledReader::readInt(c.text), c.value) << c.text;
    // readGid accepts decimals above INT32_MAX up to 32 bits so flip flags survive: 2147483651
    // equals 0x80000003, and anything wider gives -1.
    EXPECT_EQ(TiledReader::readGid("2147483651"), static_cast<int32_t>(0x80000003u));
    EXPECT_EQ(TiledReader::readGid("99999999999"), -1);
    EXPECT_EQ(TiledReader::readGid("12"), 12);

    struct FloatCase { const char* text; double value; };
    const FloatCase floats[] = {
        {"0.5", 0.5}, {" -1.25e2x", -125}, {"+.5", 0.5}, {"5.", 5}, {"3e", 3}, {"2E-1", 0.2}, {"1e999", INFINITY},
    };
    for (const auto& c : floats) EXPECT_EQ(TiledReader::readFloat(c.text), c.value) << c.text;
    // Text without a digit before any exponent, including "nan" and "inf" spelled out, yields NaN.
    for (const char* t : {"", "x", ".", "-", "e5", "nan", "inf"}) EXPECT_TRUE(std::isnan(TiledReader::readFloat(t))) << t;
}
