/*
 * Advances an animation through a shared list of sprite frame indices, using accumulated elapsed
 * time. Each new index is passed to the owning controller, but only while that controller has this
 * animation as its current one. play sets the starting frame and whether the animation is already
 * finished, update steps through the frames, and set_curFrame handles clamping, random frames and
 * the finished flag.
 */
#include "gx/animation/GxAnimation.h"

#include "gx/GxG.h"
#include "gx/animation/GxAnimationController.h"
#include "gx/util/GxRandom.h"

namespace gx {

int32_t GxBaseAnimation::set_curIndex(int32_t Value) {
    curIndex = Value;
    if (parent && parent->_curAnim.get() == this) parent->set_frameIndex(Value);
    return Value;
}

GxAnimation::GxAnimation(GxAnimationController* Parent, std::string Name, Ref<GxFrameList> Frames,
                         int32_t FrameRate, bool Looped)
    : GxBaseAnimation(Parent, std::move(Name)) {
    // Also sets delay; with a rate of 0 the delay stays 0 and update never advances.
    GxAnimation::set_frameRate(FrameRate);
    _frames = std::move(Frames);
    looped = Looped;
}

int32_t GxAnimation::set_frameRate(int32_t Value) {
    frameRate = Value;
    // Seconds per frame, e.g. 20 fps gives 0.05. A rate of zero or below gives 0.
    delay = Value > 0 ? 1.0 / Value : 0;
    return Value;
}

int32_t GxAnimation::set_curFrame(int32_t Frame) {
    const int32_t n = get_numFrames();
    if (Frame >= 0) {
        // A one-shot animation asked for a frame past its end stops on its last frame and is
        // marked finished.
        if (!looped && Frame >= n) {
            finished = true;
            curFrame = n - 1;
        } else {
            curFrame = Frame;
        }
    } else {
        // A negative frame picks a random one.
        curFrame = GxRandom::intRanged(0, n - 1);
    }
    if (curFrame >= 0 && curFrame < n) set_curIndex((*_frames)[static_cast<size_t>(curFrame)]);
    else set_curIndex(0);
    return Frame;
}

void GxAnimation::play(bool Force, int32_t Frame) {
    // Without Force, a looping or unfinished animation keeps its current frame and only unpauses.
    if (!Force && (looped || !finished)) {
        finished = false;
        paused = false;
        set_curFrame(curFrame);
        return;
    }
    _frameTimer = 0;
    paused = false;
    const int32_t n = get_numFrames();
    // Starting on the last frame, or with no delay, counts as already finished.
    finished = delay <= 0 || Frame == n - 1;
    if (Frame < 0) set_curFrame(GxRandom::intRanged(0, n - 1));
    else if (Frame < n) set_curFrame(Frame);
    else set_curFrame(0);
}

void GxAnimation::update() {
    if (!(delay > 0 && (looped || !finished) && !paused)) return;
    _frameTimer += GxG::elapsed;
    // Several frames can pass in one tick: with a delay of 0.1 and 0.25 accumulated, it steps
    // twice and keeps 0.05.
    while (_frameTimer > delay) {
        _frameTimer = _frameTimer - delay;
        if (looped && curFrame == get_numFrames() - 1) set_curFrame(0);
        else set_curFrame(curFrame + 1);
    }
}

void GxAnimation::destroy() {
    _frames = nullptr;
    name.clear();
    GxBaseAnimation::destroy();
}

Ref<GxBaseAnimation> GxAnimation::clone(GxAnimationController* Parent) {
    // The new animation shares this one's frame list, so appends to either show in both.
    return std::make_shared<GxAnimation>(Parent, name, _frames, frameRate, looped);
}

} // namespace gx
