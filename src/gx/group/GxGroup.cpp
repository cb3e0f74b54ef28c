/*
 * Static helpers for overlap tests: one walks a group's slots and calls a supplied test on each,
 * the other answers an object that is itself a group.
 */
#include "gx/group/GxGroup.h"

namespace gx {

bool GxGroup::overlaps(const OverlapTest& test, GxTypedGroup<GxBasic>* group, double x, double y, bool inScreenSpace,
                       const Ref<GxCamera>& camera) {
    if (!group) return false;
    int n = group->length;
    // Also stops when the list holds fewer entries than length.
    for (int i = 0; i < n && static_cast<size_t>(i) < group->members.size(); ++i) {
        Ref<GxBasic> m = group->members[static_cast<size_t>(i)];
        if (m && test(m, x, y, inScreenSpace, camera)) return true;
    }
    return false;
}

GxTypedGroup<GxBasic>* GxGroup::resolveGroup(GxBasic* object) {
    if (object && object->collisionType == GxCollisionType::GROUP) return dynamic_cast<GxTypedGroup<GxBasic>*>(object);
    return nullptr;
}

} // namespace gx
