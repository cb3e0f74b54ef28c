#pragma once
#include <memory>

namespace platform {

// Load information of the root clip. The program loads nothing, so it only
// exists to be created and stored.
class LoaderInfo {
public:
    static std::shared_ptr<LoaderInfo> create() { return std::make_shared<LoaderInfo>(); }
};

} // namespace platform
