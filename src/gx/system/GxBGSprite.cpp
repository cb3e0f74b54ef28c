/*
 * Builds a 1 x 1 graphic under a fresh key when set up. When drawn, it stretches that one pixel
 * over each visible, existing camera as a single tile the size of the camera, centred on it.
 */
#include "gx/system/GxBGSprite.h"

#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/system/layer/frames/GxFrame.h"

namespace gx {

GxBGSprite::GxBGSprite() : GxSprite() {}

void GxBGSprite::postConstruct() {
    GxSprite::postConstruct();
    // The key comes fresh from the bitmap front end, so this sprite's graphic stays apart from any
    // other cached graphic.
    std::string key = GxG::bitmap->getUniqueKey(std::string("bg_graphic_"));
    makeGraphic(1, 1, 0x00000000, true, key);
    pixels = get_pixels();
    scrollFactor->set(0, 0);
}

void GxBGSprite::draw() {
    GxCameraList* cams = get_cameras();
    if (!cams) return;
    for (size_t i = 0; i < cams->size(); ++i) {
        Ref<GxCamera> camera = (*cams)[i];
        // A missing, hidden or non-existing camera is skipped.
        if (!camera || !camera->visible() || !camera->exists()) continue;
        auto item = camera->getDrawStackItem(cachedGraphics, isColored, _blendInt);
        _point->set(camera->width / 2.0, camera->height / 2.0);
        item->addTile(camera->width / 2.0, camera->height / 2.0, frame ? frame->tileID : 0, camera->width, 0, -0.0,
                      camera->height, _red, _green, _blue, alpha);
    }
}

} // namespace gx
