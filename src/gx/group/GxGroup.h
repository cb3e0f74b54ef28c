#pragma once
#include <functional>

#include "gx/group/GxTypedGroup.h"

namespace gx {

class GxCamera;

// The group over GxBasic itself: the base of every screen and overlay.
class GxGroup : public GxTypedGroup<GxBasic> {
protected:
    GX_MADE_BY_MAKE;
    explicit GxGroup(int maxSize = 0) : GxTypedGroup<GxBasic>(maxSize) {}

public:
    using OverlapTest = std::function<bool(const Ref<GxBasic>&, double, double, bool, const Ref<GxCamera>&)>;

    // True at the first member for which the test holds; the slot count is read once.
    static bool overlaps(const OverlapTest& test, GxTypedGroup<GxBasic>* group, double x, double y,
                         bool inScreenSpace, const Ref<GxCamera>& camera);

    // The group to test member by member: the object itself when it is a group.
    static GxTypedGroup<GxBasic>* resolveGroup(GxBasic* object);
};

} // namespace gx
