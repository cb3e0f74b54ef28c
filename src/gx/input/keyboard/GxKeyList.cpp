#include "gx/input/keyboard/GxKeyList.h"

#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/input/keyboard/GxKeyboard.h"

namespace gx {

bool GxKeyList::check(int32_t keyCode) const {
    auto keys = GxG::keys;
    return keys && keys->checkStatus(keyCode, checkStatus);
}

bool GxKeyList::get_ANY() const {
    auto keys = GxG::keys;
    if (!keys) return false;
    for (int32_t code = GxKeyboard::TOTAL - 1; code >= 0; --code) {
        if (keys->checkStatus(code, checkStatus)) return true;
    }
    return false;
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
