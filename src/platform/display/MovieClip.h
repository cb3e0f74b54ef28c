#pragma once
#include "platform/display/LoaderInfo.h"
#include "platform/display/Sprite.h"

namespace platform {

// The root clip (Lib::current()): a sprite with its load information.
class MovieClip : public Sprite {
public:
    std::shared_ptr<LoaderInfo> loaderInfo;
};

} // namespace platform
