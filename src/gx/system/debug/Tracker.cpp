/*
 * Adds fields of one object to the watch: the profile's variable names when it has a list,
 * otherwise every name in the object's field table.
 */
#include "gx/system/debug/Tracker.h"

namespace gx {

void Tracker::track(const std::shared_ptr<GxFields>& object, const TrackerProfile* profile) {
    if (!object) return;
    std::vector<std::string> names;
    // A profile whose list is present but empty adds nothing.
    if (profile && profile->variables) names = *profile->variables;
    else names = object->fieldTable().names();
    for (const auto& n : names) add(object, n);
}

} // namespace gx
