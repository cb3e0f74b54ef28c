#include "gx/group/GxTypedSpriteGroup.h"
namespace gx { template class GxTypedSpriteGroup<GxSprite>; }
