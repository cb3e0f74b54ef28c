/*
 * Adds two fixed frame sprites, the right panel at x 400 and the left strip at 0, with scroll
 * factor 0 so the camera never shifts them.
 */
#include "game/td/system/FieldFrame.h"

#include "gx/util/GxPoint.h"

namespace game {

void FieldFrame::postConstruct() {
    gx::GxGroup::postConstruct();
    _frameRight = gx::make<gx::GxSprite>(400, 0, std::string("frame_right"));
    add(_frameRight);
    _frameLeft = gx::make<gx::GxSprite>(0, 0, std::string("frame_left"));
    add(_frameLeft);
    _frameRight->scrollFactor->set(0, 0);
    _frameLeft->scrollFactor->set(0, 0);
}

void FieldFrame::destroy() {
    gx::GxGroup::destroy();
    _frameLeft = nullptr;
    _frameRight = nullptr;
}

} // namespace game
