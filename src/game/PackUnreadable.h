#pragma once
#include <string>

#include "game/AssetError.h"

namespace game {

// The pack file did not give an asset's bytes: it was written over with
// other bytes since it was opened (changed()), or the read itself failed.
// The asset and whatever named it are not at fault: a save record that
// names a scenario the pack cannot give now is still whole.
class PackUnreadable : public AssetError {
public:
    PackUnreadable(const std::string& text, bool changed) : AssetError(text), _changed(changed) {}
    bool changed() const { return _changed; }
    // The same error with what was being done before its text.
    PackUnreadable within(const std::string& context) const { return PackUnreadable(context + what(), _changed); }

private:
    bool _changed;
};

} // namespace game
