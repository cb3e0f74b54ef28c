#pragma once
#include <cstdint>
#include <vector>

#include "gx/GxRef.h"
#include "gx/input/gamepad/GxGamepadButton.h"
#include "gx/interfaces/IGxDestroyable.h"

namespace gx {

class GxPoint;

// One joystick device: its buttons by number, raw axis values, hat and ball,
// read through a dead zone.
class GxGamepad : public IGxDestroyable {
public:
    static constexpr int32_t JUST_RELEASED = -1;
    static constexpr int32_t RELEASED = 0;
    static constexpr int32_t PRESSED = 1;
    static constexpr int32_t JUST_PRESSED = 2;

    explicit GxGamepad(int32_t ID, double GlobalDeadZone = 0);

    int32_t id;
    // Indexed by button number; numbers never seen are empty.
    std::vector<Ref<GxGamepadButton>> buttons;
    double deadZone = 0.15;
    Ref<GxPoint> hat;
    Ref<GxPoint> ball;
    std::vector<double> axis;

    Ref<GxGamepadButton> getButton(int32_t buttonID);
    void update();
    void reset();
    void destroy() override;

    bool checkStatus(int32_t buttonID, int32_t status) const;
    bool anyPressed(const std::vector<int32_t>& buttonArray) const;
    bool anyJustPressed(const std::vector<int32_t>& buttonArray) const;
    bool anyJustReleased(const std::vector<int32_t>& buttonArray) const;
    bool pressed(int32_t buttonID) const;
    bool justPressed(int32_t buttonID) const;
    bool justReleased(int32_t buttonID) const;
    int32_t firstPressedButtonID() const;
    int32_t firstJustPressedButtonID() const;
    int32_t firstJustReleasedButtonID() const;
    double getAxis(int32_t axisID) const { return getAxisValue(axisID); }
    double getXAxis(int32_t axisID) const { return getAxisValue(axisID); }
    double getYAxis(int32_t axisID) const { return getAxisValue(axisID); }
    bool anyButton() const;
    bool anyInput() const;
    // The raw value when its magnitude is above the dead zone, else 0; 0 for
    // an axis the pad does not have.
    double getAxisValue(int32_t axisID) const;

    bool get_dpadUp() const;
    bool get_dpadDown() const;
    bool get_dpadLeft() const;
    bool get_dpadRight() const;

private:
    const GxGamepadButton* button(int32_t buttonID) const;
    int32_t firstWith(bool (*test)(int32_t)) const;
};

} // namespace gx
