/*
 * Implements the camera's following, scroll bounds and screen effects. follow chooses a deadzone
 * by style. Each update, updateFollow moves a scroll target just far enough to keep the followed
 * object inside that deadzone, then scroll moves toward it, and the bounds clamp the result.
 * flash, fade and shake only arm state. The update functions advance that state by elapsed time
 * and call each completion callback once. drawFX paints flash and fade as fills and adds the shake
 * offset to flashSprite's position.
 */
#include <algorithm>
#include <limits>

#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/GxObject.h"
#include "gx/GxSprite.h"
#include "gx/util/GxRandom.h"

namespace gx {

// Following, scroll bounds, flash, fade and shake of the camera.

namespace {
// Durations of 0 or less become the smallest positive double: the effect
// then ends at the next update instead of dividing by zero.
constexpr double TINY = std::numeric_limits<double>::denorm_min();
// A fade-in starts just under 1, so the strict (0, 1) test in updateFade lets it run from the
// first update.
constexpr double ALMOST_ONE = 0.999999;
} // namespace

// The deadzone is the rectangle, in view coordinates, that the target may move in without
// scrolling. Example for STYLE_TOPDOWN on 640x480: s = 160, giving (240, 160, 160, 160).
// STYLE_LOCKON uses the target's size plus the offset, raised by a quarter of its height.
// STYLE_NO_DEAD_ZONE and unknown styles leave no deadzone, so updateFollow centres on the target's
// midpoint.
void GxCamera::follow(const Ref<GxObject>& Target, int32_t Style, const Ref<GxPoint>& Offset, double Lerp) {
    style = Style;
    target = Target;
    followLerp = Lerp;
    _lastTargetPosition = nullptr;
    const double W = width, H = height;
    const double offX = Offset ? Offset->x : 0, offY = Offset ? Offset->y : 0;
    deadzone = nullptr;
    switch (Style) {
        case STYLE_LOCKON: {
            double w = 0, h = 0;
            if (Target) {
                w = Target->get_width() + offX;
                h = Target->get_height() + offY;
            }
            deadzone = GxRect::get((W - w) / 2, (H - h) / 2 - h * 0.25, w, h);
            break;
        }
        case STYLE_PLATFORMER: {
            double w = offX + W / 8, h = offY + H / 3;
            deadzone = GxRect::get((W - w) / 2, (H - h) / 2 - h * 0.25, w, h);
            break;
        }
        case STYLE_TOPDOWN: {
            double s = std::max(W, H) * 0.25;
            deadzone = GxRect::get((W - s) / 2, (H - s) / 2, s, s);
            break;
        }
        case STYLE_TOPDOWN_TIGHT: {
            double s = std::max(W, H) * 0.125;
            deadzone = GxRect::get((W - s) / 2, (H - s) / 2, s, s);
            break;
        }
        case STYLE_SCREEN_BY_SCREEN:
            deadzone = GxRect::get(0, 0, W, H);
            break;
        default:
            break;
    }
}

void GxCamera::focusOn(const Ref<GxPoint>& Point) { scroll->set(Point->x - width * 0.5, Point->y - height * 0.5); }

// update runs at once so the scroll is clamped to the new bounds straight away.
void GxCamera::setBounds(double X, double Y, double Width, double Height, bool UpdateWorld) {
    if (!bounds) bounds = GxRect::get(0, 0, 0, 0);
    bounds->set(X, Y, Width, Height);
    if (UpdateWorld && GxG::worldBounds) GxG::worldBounds->set(X, Y, Width, Height);
    update();
}

// Order matters: following sets the scroll, bounds then clamp it, and the effects advance last.
// Worked clamp: bounds 0..1000 with a 640-wide view keeps scroll.x in [0, 360]. With bounds
// narrower than the view, the min wins, so 500-wide bounds give -140.
void GxCamera::update() {
    if (!scroll) return;  // destroyed
    if (target) updateFollow();
    if (bounds) {
        scroll->set_x(std::min(std::max(scroll->x, bounds->x), bounds->x + bounds->width - width));
        scroll->set_y(std::min(std::max(scroll->y, bounds->y), bounds->y + bounds->height - height));
    }
    updateFlash();
    updateFade();
    updateShake();
}

// The target's screen x is tx - scroll x, and it must stay at or beyond the deadzone's left edge.
// So the scroll target may not exceed tx - deadzone.x: with a deadzone at 240 and tx 300, it is
// capped at 60. The right, top and bottom edges work the same way. Screen-by-screen instead steps
// one whole view width or height when the target leaves the view.
void GxCamera::updateFollow() {
    if (!deadzone) {
        target->getMidpoint(_point);
        scroll->set(_point->x - width * 0.5, _point->y - height * 0.5);
        return;
    }
    const double tx = target->x, ty = target->y;
    if (style == STYLE_SCREEN_BY_SCREEN) {
        if (tx > scroll->x + width) _scrollTarget->set_x(_scrollTarget->x + width);
        else if (tx < scroll->x) _scrollTarget->set_x(_scrollTarget->x - width);
        if (ty > scroll->y + height) _scrollTarget->set_y(_scrollTarget->y + height);
        else if (ty < scroll->y) _scrollTarget->set_y(_scrollTarget->y - height);
    } else {
        double edge = tx - deadzone->x;
        if (_scrollTarget->x > edge) _scrollTarget->set_x(edge);
        edge = tx + target->get_width() - deadzone->x - deadzone->width;
        if (_scrollTarget->x < edge) _scrollTarget->set_x(edge);
        edge = ty - deadzone->y;
        if (_scrollTarget->y > edge) _scrollTarget->set_y(edge);
        edge = ty + target->get_height() - deadzone->y - deadzone->height;
        if (_scrollTarget->y < edge) _scrollTarget->set_y(edge);
    }
    // For sprite targets, the movement since the last update times followLead is added ahead of
    // the target. The first update records a position and adds nothing.
    if (dynamic_cast<GxSprite*>(target.get())) {
        if (!_lastTargetPosition) _lastTargetPosition = GxPoint::get(tx, ty);
        _scrollTarget->set_x(_scrollTarget->x + (tx - _lastTargetPosition->x) * followLead->x);
        _scrollTarget->set_y(_scrollTarget->y + (ty - _lastTargetPosition->y) * followLead->y);
        _lastTargetPosition->set(tx, ty);
    }
    // The step factor e / (e + followLerp * e) equals 1 / (1 + followLerp). With followLerp 1,
    // each update closes half the remaining gap.
    if (followLerp == 0) {
        scroll->set(_scrollTarget->x, _scrollTarget->y);
    } else {
        const double e = GxG::elapsed;
        scroll->set_x(scroll->x + (_scrollTarget->x - scroll->x) * e / (e + followLerp * e));
        scroll->set_y(scroll->y + (_scrollTarget->y - scroll->y) * e / (e + followLerp * e));
    }
}

// A running flash is not replaced unless Force is set.
void GxCamera::flash(uint32_t Color, double Duration, Callback OnComplete, bool Force) {
    if (!Force && _fxFlashAlpha > 0) return;
    _fxFlashColor = Color;
    _fxFlashDuration = Duration <= 0 ? TINY : Duration;
    _fxFlashComplete = std::move(OnComplete);
    _fxFlashAlpha = 1;
}

// A fade-out starts at TINY so the above-zero test in updateFade passes.
void GxCamera::fade(uint32_t Color, double Duration, bool FadeIn, Callback OnComplete, bool Force) {
    if (!Force && _fxFadeAlpha > 0) return;
    _fxFadeColor = Color;
    _fxFadeDuration = Duration <= 0 ? TINY : Duration;
    _fxFadeIn = FadeIn;
    _fxFadeComplete = std::move(OnComplete);
    _fxFadeAlpha = FadeIn ? ALMOST_ONE : TINY;
}

// A running shake, seen as a non-zero offset, is only replaced with Force, which defaults to true
// here.
void GxCamera::shake(double Intensity, double Duration, Callback OnComplete, bool Force, int32_t Direction) {
    if (!_fxShakeOffset) return;
    if (!Force && (_fxShakeOffset->x != 0 || _fxShakeOffset->y != 0)) return;
    _fxShakeIntensity = Intensity;
    _fxShakeDuration = Duration;
    _fxShakeComplete = std::move(OnComplete);
    _fxShakeDirection = Direction;
    _fxShakeOffset->set(0, 0);
}

// flashSprite is returned to its unshaken place, the camera position plus the centring offset.
void GxCamera::stopFX() {
    _fxFlashAlpha = 0;
    _fxFadeAlpha = 0;
    _fxShakeDuration = 0;
    if (_fxShakeOffset) _fxShakeOffset->set(0, 0);
    if (flashSprite && _flashOffset) {
        flashSprite->x = x + _flashOffset->x;
        flashSprite->y = y + _flashOffset->y;
    }
}

// Callbacks may restart the effect, so they are copied out before the call.
void GxCamera::updateFlash() {
    // Alpha falls by elapsed / duration. A 0.5-second flash at 0.1 seconds per update loses 0.2
    // per update and ends after 5 updates. Once alpha is at or below 0, the guard stops further
    // updates, so the callback runs once.
    if (!(_fxFlashAlpha > 0)) return;
    _fxFlashAlpha -= GxG::elapsed / _fxFlashDuration;
    if (_fxFlashAlpha <= 0 && _fxFlashComplete) {
        Callback cb = _fxFlashComplete;
        cb();
    }
}

// This runs only while alpha is strictly between 0 and 1. A fade-out ends clamped at 1, so drawFX
// keeps painting the full colour. A fade-in ends at 0, so nothing more is painted.
void GxCamera::updateFade() {
    if (!(_fxFadeAlpha > 0 && _fxFadeAlpha < 1)) return;
    if (_fxFadeIn) {
        _fxFadeAlpha -= GxG::elapsed / _fxFadeDuration;
        if (_fxFadeAlpha <= 0) {
            _fxFadeAlpha = 0;
            if (_fxFadeComplete) {
                Callback cb = _fxFadeComplete;
                cb();
            }
        }
    } else {
        _fxFadeAlpha += GxG::elapsed / _fxFadeDuration;
        if (_fxFadeAlpha >= 1) {
            _fxFadeAlpha = 1;
            if (_fxFadeComplete) {
                Callback cb = _fxFadeComplete;
                cb();
            }
        }
    }
}

// Each shaken axis gets an offset drawn from [-I*size, I*size], times the zoom. Intensity 0.05 on
// a 640-wide view at zoom 1 gives up to ±32 pixels. The offset is zeroed before the callback.
void GxCamera::updateShake() {
    if (!(_fxShakeDuration > 0)) return;
    _fxShakeDuration -= GxG::elapsed;
    if (_fxShakeDuration <= 0) {
        _fxShakeOffset->set(0, 0);
        if (_fxShakeComplete) {
            Callback cb = _fxShakeComplete;
            cb();
        }
        return;
    }
    if (_fxShakeDirection == SHAKE_BOTH_AXES || _fxShakeDirection == SHAKE_HORIZONTAL_ONLY) {
        double r = GxRandom::float_();
        _fxShakeOffset->set_x((r * _fxShakeIntensity * width * 2 - _fxShakeIntensity * width) * zoom);
    }
    if (_fxShakeDirection == SHAKE_BOTH_AXES || _fxShakeDirection == SHAKE_VERTICAL_ONLY) {
        double r = GxRandom::float_();
        _fxShakeOffset->set_y((r * _fxShakeIntensity * height * 2 - _fxShakeIntensity * height) * zoom);
    }
}

// An alpha byte of 0 counts as opaque. Example: a flash colour with alpha byte 0x80, at flash
// alpha 0.5, fills at 128 * 0.5 / 255 ≈ 0.25.
void GxCamera::drawFX() {
    if (_fxFlashAlpha > 0) {
        uint32_t a = _fxFlashColor >> 24;
        if (a == 0) a = 255;
        fill(_fxFlashColor & 0xFFFFFF, true, a * _fxFlashAlpha / 255);
    }
    if (_fxFadeAlpha > 0) {
        uint32_t a = _fxFadeColor >> 24;
        if (a == 0) a = 255;
        fill(_fxFadeColor & 0xFFFFFF, true, a * _fxFadeAlpha / 255);
    }
    if (_fxShakeOffset && (_fxShakeOffset->x != 0 || _fxShakeOffset->y != 0) && flashSprite) {
        flashSprite->x += _fxShakeOffset->x;
        flashSprite->y += _fxShakeOffset->y;
    }
}

} // namespace gx
