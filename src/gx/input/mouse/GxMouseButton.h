#pragma once
#include <cstdint>

#include "gx/GxRef.h"
#include "gx/interfaces/IGxDestroyable.h"

namespace gx {

class GxPoint;

// One mouse button: events between steps change `current`; the per-step
// update settles it, records the press and makes a swipe on release.
class GxMouseButton : public IGxDestroyable {
public:
    static constexpr int32_t LEFT = -1;
    static constexpr int32_t MIDDLE = -2;
    static constexpr int32_t RIGHT = -3;
    static constexpr int32_t FAST_PRESS_RELEASE = -2;
    static constexpr int32_t JUST_RELEASED = -1;
    static constexpr int32_t RELEASED = 0;
    static constexpr int32_t PRESSED = 1;
    static constexpr int32_t JUST_PRESSED = 2;

    explicit GxMouseButton(int32_t ID);

    int32_t current = RELEASED;
    int32_t last = RELEASED;

    void update();
    void destroy() override;
    void onDown();
    void onUp();
    void reset() {
        current = RELEASED;
        last = RELEASED;
    }
    bool pressed() const { return current > RELEASED; }
    bool justPressed() const { return current == JUST_PRESSED || current == FAST_PRESS_RELEASE; }
    bool justReleased() const { return current == JUST_RELEASED || current == FAST_PRESS_RELEASE; }

private:
    int32_t _ID;
    // Screen position and clock of the step that reported the last press;
    // swipes refer to this same point.
    Ref<GxPoint> _justPressedPosition;
    double _justPressedTimeInTicks = 0;
};

} // namespace gx
