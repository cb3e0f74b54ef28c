#pragma once
// The asset table (content/assets.txt) as the build reads it: one row per id,
// with the companions' picture ids taken from their own table.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "CompanionTable.h"

namespace mkpack {

struct AssetRow {
    std::string id, where, type, source;
};

// A fault in the asset table, naming the line.
struct AssetTableError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The row id that stands for every picture id of the companions' table.
inline const std::string kCompanionPictures = "@companions";

// Rows in the table's order, "@companions" expanded in place. A row of fewer
// than four fields and an id listed twice are refused.
std::vector<AssetRow> readAssetTable(const std::string& text, const cast::Cast& companions,
                                     const std::string& source = "assets.txt");

// Asset ids and their types (IMAGE, SOUND, MUSIC, TEXT, ...).
std::map<std::string, std::string> assetTypes(const std::vector<AssetRow>& rows);

} // namespace mkpack
