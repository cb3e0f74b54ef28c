#pragma once
#include "gx/interfaces/IGxDestroyable.h"

namespace gx {

// An object that can go back to its pool; _inPool is true while it sits there.
class IGxPooled : public virtual IGxDestroyable {
    friend struct TestAccess;
public:
    virtual void put() = 0;

protected:
    bool _inPool = false;
};

} // namespace gx
