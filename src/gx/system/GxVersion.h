/*
 * Holds an engine version as three numbers and an optional suffix, and formats them after the
 * engine's name.
 */
#pragma once
#include <cstdint>
#include <string>

namespace gx {

// The engine's version record; the registry holds one as GxG::VERSION.
class GxVersion {
public:
    GxVersion(int32_t Major, int32_t Minor, int32_t Patch, std::string PatchVersion = "")
        : major(Major), minor(Minor), patch(Patch), patchVersion(std::move(PatchVersion)) {}

    int32_t major;
    int32_t minor;
    int32_t patch;
    std::string patchVersion;

    std::string toString() const {
        std::string s = "Quenderby " + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
        // The suffix follows a hyphen only when it is non-empty; for example, 1, 2, 3 with "rc"
        // ends in "1.2.3-rc".
        if (!patchVersion.empty()) s += "-" + patchVersion;
        return s;
    }
};

} // namespace gx
