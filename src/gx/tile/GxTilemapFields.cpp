/*
 * Exposes GxTilemap to the dynamic property system. It builds one table, chained to GxObject's,
 * that lists the two size fields, a read-only total and the getTile and setTile methods. Script
 * arguments arrive as a positional list. intArg reads each one and throws an Error that names the
 * operation and the 1-based argument when the argument is absent.
 */
#include "gx/GxError.h"
#include "gx/tile/GxTilemap.h"

namespace gx {

namespace {

int32_t intArg(const std::vector<Dynamic>& args, size_t i, const char* op) {
    if (i >= args.size()) throw Error(std::string("GxTilemap.") + op + ": missing argument " + std::to_string(i + 1));
    return GxPropertyTable::fromDynamic<int32_t>(args[i], op);
}

} // namespace

const GxPropertyTable& GxTilemap::staticTable() {
    // Built once, on the first call, and shared afterwards.
    static const GxPropertyTable table = [] {
        GxPropertyTable t(&GxObject::staticTable());
        using T = GxTilemap;
        t.member(&T::widthInTiles, "widthInTiles")
            .member(&T::heightInTiles, "heightInTiles")
            .accessor<T>("totalTiles", [](T& m) { return m.totalTiles; }, nullptr)
            .method<T>("getTile",
                       [](T& m, const std::vector<Dynamic>& a) {
                           return Dynamic(static_cast<int>(m.getTile(intArg(a, 0, "getTile"), intArg(a, 1, "getTile"))));
                       })
            .method<T>("setTile", [](T& m, const std::vector<Dynamic>& a) {
                // The fourth argument is optional and defaults to true; a given one is converted
                // to bool.
                bool update = a.size() < 4 || GxPropertyTable::fromDynamic<bool>(a[3], "setTile");
                return Dynamic(m.setTile(intArg(a, 0, "setTile"), intArg(a, 1, "setTile"), intArg(a, 2, "setTile"), update));
            });
        return t;
    }();
    return table;
}

} // namespace gx
