#pragma once
#include <string>

#include "MapLayout.h"

namespace mkmaps {

// The level map of a layout as the game reads it: a 12 x rows orthogonal
// tile map with the tile sets "background" (the stage picture, ids 1 to
// 12 x rows) and "ruletiles32" (first id 12 x rows + 1: blocked, placeable,
// spare), the picture layer "background" and the two rule layers, each as
// base64 little-endian 32-bit ids without line breaks, in the layout's order.
// The stage id is the layout name's last part ("level_3" -> "3").
std::string writeMapXml(const MapLayout& layout);

std::string base64(const std::string& bytes);

} // namespace mkmaps
