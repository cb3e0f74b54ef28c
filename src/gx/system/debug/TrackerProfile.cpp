/*
 * Renders a profile as a debug string: the variable names as a bracketed comma list and the
 * extensions' debug string, each left as an empty value when absent.
 */
#include "gx/system/debug/TrackerProfile.h"

#include "gx/util/GxStringUtil.h"
#include "gx/util/LabelValuePair.h"

namespace gx {

std::string TrackerProfile::toString() const {
    DebugValue vars;
    if (variables) {
        std::string list = "[";
        // Names a and b give [a,b], with no spaces.
        for (size_t i = 0; i < variables->size(); ++i) list += (i ? "," : "") + (*variables)[i];
        vars = list + "]";
    }
    DebugValue ext;
    if (!extensions.isNull()) ext = extensions.debugString();
    return GxStringUtil::getDebugString({LabelValuePair::weak("variables", vars), LabelValuePair::weak("extensions", ext)});
}

} // namespace gx
