#pragma once
#include "gx/GxRef.h"

namespace gx {

class TweenManager;

// Placeholder of the tween base; the full class replaces this file.
class GxTween {
public:
    static inline Ref<TweenManager> manager;
};

} // namespace gx
