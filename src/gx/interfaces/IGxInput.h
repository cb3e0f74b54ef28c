#pragma once
#include "gx/interfaces/IGxDestroyable.h"

namespace gx {

// An input device kept by the input front end, called in registration order.
class IGxInput : public virtual IGxDestroyable {
public:
    virtual void reset() = 0;
    virtual void update() = 0;
    virtual void onFocus() = 0;
    virtual void onFocusLost() = 0;
};

} // namespace gx
