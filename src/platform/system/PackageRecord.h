#pragma once
#include <string>

namespace platform {

// Who made the program and which version it is; the local store's folder is
// derived from company and file.
struct PackageRecord {
    std::string company;
    std::string file;
    std::string packageName;
    std::string version;
};

} // namespace platform
