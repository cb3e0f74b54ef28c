#pragma once
#include <cstdint>
#include <vector>

#include "gx/animation/GxBaseAnimation.h"

namespace gx {

using GxFrameList = std::vector<int32_t>;

// A named list of sprite frame indices played at a frame rate, once or
// looped. The frame list is shared, not copied (clones share it too).
class GxAnimation : public GxBaseAnimation {
    friend struct TestAccess;
    friend class GxAnimationController;
public:
    GxAnimation(GxAnimationController* Parent, std::string Name, Ref<GxFrameList> Frames, int32_t FrameRate = 0,
                bool Looped = true);

    int32_t frameRate = 0;
    int32_t curFrame = 0;
    double delay = 0;
    bool finished = true;
    bool paused = true;
    bool looped = true;

    int32_t get_numFrames() const { return _frames ? static_cast<int32_t>(_frames->size()) : 0; }

    virtual void play(bool Force = false, int32_t Frame = 0);
    virtual void restart() { play(true, 0); }
    virtual void stop() {
        finished = true;
        paused = true;
    }
    virtual int32_t set_frameRate(int32_t Value);
    virtual int32_t set_curFrame(int32_t Frame);

    void update() override;
    void destroy() override;
    Ref<GxBaseAnimation> clone(GxAnimationController* Parent) override;

private:
    Ref<GxFrameList> _frames;
    double _frameTimer = 0;
};

} // namespace gx
