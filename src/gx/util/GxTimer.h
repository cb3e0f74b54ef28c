#pragma once
#include "gx/GxRef.h"

namespace gx {

class TimerManager;

// Placeholder of the timer; the full class replaces this file.
class GxTimer {
public:
    static inline Ref<TimerManager> manager;
};

} // namespace gx
