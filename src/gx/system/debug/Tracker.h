#pragma once
#include "gx/system/debug/TrackerProfile.h"
#include "gx/system/debug/Watch.h"

namespace gx {

// A watch window over one object: the variables its profile names.
class Tracker : public Watch {
protected:
    GX_MADE_BY_MAKE;
    using Watch::Watch;

public:
    // Lists the profile's variables of the object (every field of its table
    // when the profile names none).
    virtual void track(const std::shared_ptr<GxFields>& object, const TrackerProfile* profile = nullptr);
};

} // namespace gx
