#pragma once
#include <string>

#include "gx/GxDynamic.h"
#include "gx/GxSprite.h"

namespace game {

// A story picture (background or character) from the resource pack: a
// sprite at (0, 0) at the picture's natural size. A name the pack does not
// hold throws gx::Error naming it.
gx::Ref<gx::GxSprite> makeStoryPicture(const std::string& name);

// The tween target that fades a story picture to `alpha`.
gx::Dynamic alphaTo(double alpha);

} // namespace game
