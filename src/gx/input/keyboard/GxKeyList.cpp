/*
 * Answers per-key status questions by passing each one to whichever keyboard GxG::keys holds at
 * the time of the call, through that keyboard's checkStatus.
 */
#include "gx/input/keyboard/GxKeyList.h"

#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/input/keyboard/GxKeyboard.h"

namespace gx {

bool GxKeyList::check(int32_t keyCode) const {
    // False while no keyboard is registered.
    auto keys = GxG::keys;
    return keys && keys->checkStatus(keyCode, checkStatus);
}

bool GxKeyList::get_ANY() const {
    auto keys = GxG::keys;
    if (!keys) return false;
    // Codes from 256 up, such as PRINTSCREEN's 301, are outside this scan.
    for (int32_t code = GxKeyboard::TOTAL - 1; code >= 0; --code) {
        if (keys->checkStatus(code, checkStatus)) return true;
    }
    return false;
}

const GxPropertyTable& GxKeyList::fieldTable() const {
    // Built once, on the first call: checkStatus, then every key in list order, then ANY.
    static const GxPropertyTable table = [] {
        GxPropertyTable t;
        t.member(&GxKeyList::checkStatus, "checkStatus");
#define GX_KEY_FIELD(name, code) t.property<GxKeyList>(#name, &GxKeyList::get_##name);
        GX_KEY_LIST(GX_KEY_FIELD)
#undef GX_KEY_FIELD
        t.property<GxKeyList>("ANY", &GxKeyList::get_ANY);
        return t;
    }();
    return table;
}

bool GxKeyList::get(const std::string& property) const {
    if (property == "ANY") return get_ANY();
#define GX_KEY_BY_NAME(name, code) \
    if (property == #name) return check(code);
    GX_KEY_LIST(GX_KEY_BY_NAME)
#undef GX_KEY_BY_NAME
    throw Error("Invalid field: " + property);
}

} // namespace gx
