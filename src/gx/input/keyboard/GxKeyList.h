#pragma once
#include <cstdint>
#include <string>

#include "gx/input/keyboard/GxKey.h"
#include "gx/util/GxFields.h"

namespace gx {

// A status view over the registered keyboard (GxG.keys): one boolean getter
// per key name telling whether that key is in this view's status now. The
// view holds no keyboard of its own, so it follows a replaced GxG.keys.
class GxKeyList : public GxFields {
public:
    explicit GxKeyList(int32_t status) : checkStatus(status) {}

    int32_t checkStatus;

#define GX_KEY_GETTER(name, code) bool get_##name() const { return check(code); }
    GX_KEY_LIST(GX_KEY_GETTER)
#undef GX_KEY_GETTER

    // Some key with a code from 255 down to 0 is in this view's status.
    bool get_ANY() const;
    bool check(int32_t keyCode) const;

    // Reads a key property by its name ("ENTER", "ANY", ...); an unknown name
    // is an error naming it.
    bool get(const std::string& property) const;

    // Every key property, ANY and checkStatus by name.
    const GxPropertyTable& fieldTable() const override;
};

} // namespace gx
