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

    // The running program's record, set once at start-up (Lib::setPackage);
    // kept here, below the window, so that the local store reads it without
    // reaching up to the application.
    static const PackageRecord& current();
    static void setCurrent(PackageRecord record);
};

} // namespace platform
