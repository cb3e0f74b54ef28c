#pragma once
#include "platform/LoaderInfo.h"
#include "platform/Sprite.h"

namespace platform {

// The root clip (Lib::current()): a sprite with its load information.
class MovieClip : public Sprite {
public:
    std::shared_ptr<LoaderInfo> loaderInfo;
};

} // namespace platform
