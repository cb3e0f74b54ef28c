#include "gx/GxCamera.h"

namespace gx {

// Following, scroll bounds, flash, fade and shake of the camera. Until they
// are filled in, a camera only stands still and paints no effects.

void GxCamera::update() {}

void GxCamera::flash(uint32_t Color, double Duration, Callback OnComplete, bool Force) {}

void GxCamera::fade(uint32_t Color, double Duration, bool FadeIn, Callback OnComplete, bool Force) {}

void GxCamera::shake(double Intensity, double Duration, Callback OnComplete, bool Force, int32_t Direction) {}

void GxCamera::stopFX() {}

void GxCamera::drawFX() {}

} // namespace gx
