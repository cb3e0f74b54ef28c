#include "gx/system/GxBGSprite.h"

#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/system/layer/frames/GxFrame.h"

namespace gx {

GxBGSprite::GxBGSprite() : GxSprite() {}

void GxBGSprite::postConstruct() {
    GxSprite::postConstruct();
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
        if (!camera || !camera->visible() || !camera->exists()) continue;
        auto item = camera->getDrawStackItem(cachedGraphics, isColored, _blendInt);
        _point->set(camera->width / 2.0, camera->height / 2.0);
        double* p = item->append(isColored ? 11 : 8);
        int n = 0;
        p[n++] = camera->width / 2.0;
        p[n++] = camera->height / 2.0;
        p[n++] = frame ? frame->tileID : 0;
        p[n++] = camera->width;
        p[n++] = 0;
        p[n++] = -0.0;
        p[n++] = camera->height;
        if (isColored) {
            p[n++] = _red;
            p[n++] = _green;
            p[n++] = _blue;
        }
        p[n] = alpha;
    }
}

} // namespace gx
