/*
 * Reads an object group's attributes and properties, then builds each object with this group and
 * the map.
 */
#include "gx/addons/editors/tiled/TiledObjectGroup.h"

#include "gx/addons/editors/tiled/TiledMap.h"
#include "gx/addons/editors/tiled/TiledObject.h"
#include "gx/addons/editors/tiled/TiledReader.h"

namespace gx {

TiledObjectGroup::TiledObjectGroup(const platform::XmlElement& e, const TiledMap& owner) {
    properties = std::make_shared<TiledPropertySet>();
    name = e.att("name");
    // Hidden unless the attribute is exactly "1".
    visible = e.has("visible") && e.att("visible") == "1";
    if (e.has("opacity")) opacity = TiledReader::readFloat(e.att("opacity"));
    if (e.has("color")) {
        // "#rrggbb": the first character is dropped and the rest read as hexadecimal.
        std::string c = e.att("color");
        // Example: "#ff0000" is read as "0xff0000", that is 16711680.
        color = TiledReader::readInt("0x" + (c.empty() ? c : c.substr(1)));
    }
    for (const auto& p : e.nodes("properties")) properties->extend(p);
    // Objects read the group's name as their default type, which is why the name is set above.
    for (const auto& o : e.nodes("object")) objects.push_back(std::make_shared<TiledObject>(o, *this, owner));
}

} // namespace gx
