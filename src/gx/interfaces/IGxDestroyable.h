#pragma once

namespace gx {

// Anything that releases what it holds through destroy().
class IGxDestroyable {
public:
    virtual ~IGxDestroyable() = default;
    virtual void destroy() = 0;
};

} // namespace gx
