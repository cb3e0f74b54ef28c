#pragma once
#include <optional>
#include <string>
#include <vector>

#include "gx/GxDynamic.h"
#include "gx/util/GxPropertyTable.h"

namespace gx {

// Names a class of objects (by its field table) and the variables a tracker
// window lists for it.
class TrackerProfile {
public:
    TrackerProfile(const GxPropertyTable* ObjectClass, std::optional<std::vector<std::string>> Variables,
                   Dynamic Extensions = Dynamic())
        : objectClass(ObjectClass), variables(std::move(Variables)), extensions(std::move(Extensions)) {}

    const GxPropertyTable* objectClass;
    std::optional<std::vector<std::string>> variables;
    Dynamic extensions;

    std::string toString() const;
};

} // namespace gx
