#pragma once
#include <optional>
#include <string>

namespace platform {

// Process facilities: the executable's folder, the working directory and
// the environment.
class Sys {
public:
    // Folder of the running executable, ending with a separator; empty when
    // it cannot be found.
    static std::string executableFolder();
    // Throws platform::Error naming the folder when it cannot be entered.
    static void setCwd(const std::string& path);
    static std::string getCwd();
    static std::optional<std::string> getEnv(const std::string& name);
};

} // namespace platform
