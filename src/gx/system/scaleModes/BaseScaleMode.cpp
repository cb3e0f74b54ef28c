/*
 * Sizes and places the game sprite in a window. onMeasure runs five steps in a fixed order:
 * gameSize and deviceSize are set from the window size, then scale and offset are derived from
 * them, and only then copied onto the game sprite, so each step reads what the one before wrote.
 * RatioScaleMode changes only the first step, shrinking gameSize to the game's aspect ratio, and
 * the later steps centre it.
 */
#include "gx/system/scaleModes/BaseScaleMode.h"

#include <cmath>

#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/GxGame.h"
#include "gx/system/scaleModes/RatioScaleMode.h"
#include "gx/util/GxNumber.h"

namespace gx {

BaseScaleMode::BaseScaleMode()
    : deviceSize(GxPoint::get()), gameSize(GxPoint::get()), scale(GxPoint::get()), offset(GxPoint::get()) {}

// One point shared by every scale mode, made on first use. It holds the zoom that
// updateScaleOffset reads from the camera, or the default zoom when there is no camera.
Ref<GxPoint>& BaseScaleMode::zoom() {
    static Ref<GxPoint> point = GxPoint::get();
    return point;
}

void BaseScaleMode::onMeasure(int32_t Width, int32_t Height) {
    updateGameSize(Width, Height);
    updateDeviceSize(Width, Height);
    updateScaleOffset();
    updateGameScale();
    updateGamePosition();
}

void BaseScaleMode::updateGameSize(int32_t Width, int32_t Height) { gameSize->set(Width, Height); }

void BaseScaleMode::updateDeviceSize(int32_t Width, int32_t Height) { deviceSize->set(Width, Height); }

void BaseScaleMode::updateScaleOffset() {
    // scale is the fitted size over the game's logical size, divided by the zoom: for example,
    // gameSize 1280 wide, GxG::width 640 and zoom 2 give scale.x 1.
    scale->set(gameSize->x / GxG::width, gameSize->y / GxG::height);
    zoom()->set(GxCamera::defaultZoom, GxCamera::defaultZoom);
    if (GxG::camera) {
        Ref<GxPoint> s = GxG::camera->getScale();
        zoom()->set(s->x, s->y);
    }
    scale->x /= zoom()->x;
    scale->y /= zoom()->y;
    // offset centres the game in the window, rounded up. It is 0 in the base mode, where both
    // sizes equal the window.
    offset->set(std::ceil((deviceSize->x - gameSize->x) * 0.5), std::ceil((deviceSize->y - gameSize->y) * 0.5));
}

void BaseScaleMode::updateGameScale() {
    if (!GxG::game) return;
    GxG::game->scaleX = scale->x;
    GxG::game->scaleY = scale->y;
}

void BaseScaleMode::updateGamePosition() {
    if (!GxG::game) return;
    GxG::game->x = offset->x;
    GxG::game->y = offset->y;
}

void RatioScaleMode::updateGameSize(int32_t Width, int32_t Height) {
    // When the window is narrower than the game's ratio, the width fills it and the height is cut
    // to match; otherwise the height fills and the width is cut. For example, a 4:3 game in a
    // 1000x1000 window gets gameSize 1000x750 and then offset (0,125).
    double ratio = static_cast<double>(GxG::width) / GxG::height;
    double realRatio = static_cast<double>(Width) / Height;
    if (realRatio < ratio) {
        gameSize->x = Width;
        gameSize->y = toInt32(std::floor(gameSize->x / ratio));
    } else {
        gameSize->y = Height;
        gameSize->x = toInt32(std::floor(gameSize->y * ratio));
    }
}

} // namespace gx
