/*
 * Reads the asset table into rows, one per asset id, and expands the companion placeholder row
 * into one row per companion picture. assetTypes then reduces the rows to a map from id to type.
 */
#include "AssetTable.h"

#include <set>
#include <sstream>

namespace mkpack {

std::vector<AssetRow> readAssetTable(const std::string& text, const cast::Cast& companions, const std::string& source) {
    std::vector<AssetRow> rows;
    std::set<std::string> ids;
    std::istringstream in(text);
    int lineNo = 0;
    // lineNo is captured by reference, so each message names the line being read when it fails.
    auto fail = [&](const std::string& what) {
        throw AssetTableError(source + ":" + std::to_string(lineNo) + ": " + what);
    };
    auto add = [&](AssetRow row) {
        if (!ids.insert(row.id).second) fail("the id \"" + row.id + "\" is listed twice");
        rows.push_back(std::move(row));
    };
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream fields(line);
        AssetRow row;
        // Blank and whitespace-only lines, and lines whose first field starts with '#', are
        // skipped; fields past the fourth are ignored.
        if (!(fields >> row.id) || row.id[0] == '#') continue;
        if (!(fields >> row.where >> row.type >> row.source)) fail("\"" + line + "\" is not \"id where type source\"");
        if (row.id != kCompanionPictures) {
            add(std::move(row));
            continue;
        }
        // Each picture row copies the placeholder's where, type and source, and add still refuses
        // an id already seen before or after it.
        for (const auto& c : companions.companions)
            for (const auto& p : c.pictures) add({p.id, row.where, row.type, row.source});
    }
    return rows;
}

std::map<std::string, std::string> assetTypes(const std::vector<AssetRow>& rows) {
    std::map<std::string, std::string> out;
    for (const auto& r : rows) out[r.id] = r.type;
    return out;
}

} // namespace mkpack
