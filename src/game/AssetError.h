#pragma once
#include <string>

#include "gx/GxError.h"

namespace game {

// An asset the pack cannot give: it does not hold it, the pack changed or
// was cut short since it was opened, or the bytes do not decode. A screen
// that can do without an asset catches this alone; any other fault (memory
// running out, a bug) goes on as it would anywhere.
class AssetError : public gx::Error {
public:
    explicit AssetError(const std::string& text) : gx::Error(text) {}
};

} // namespace game
