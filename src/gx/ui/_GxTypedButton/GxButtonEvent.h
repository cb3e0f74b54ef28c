#pragma once
#include <functional>

#include "gx/GxRef.h"
#include "gx/interfaces/IGxDestroyable.h"

namespace gx {

class GxSound;

// One event of a button: a function, then a sound restarted from its start.
class GxButtonEvent : public IGxDestroyable {
public:
    explicit GxButtonEvent(std::function<void()> Callback = nullptr, Ref<GxSound> Sound = nullptr);

    std::function<void()> callback;
    Ref<GxSound> sound;

    void destroy() override;
    virtual void fire();
};

} // namespace gx
