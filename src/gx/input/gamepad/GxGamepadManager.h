#pragma once
#include <cstdint>
#include <vector>

#include "gx/GxRef.h"
#include "gx/input/gamepad/GxGamepad.h"
#include "gx/interfaces/IGxInput.h"
#include "gx/input/GxStageListeners.h"

namespace platform {
class JoystickEvent;
}

namespace gx {

// Keeps one GxGamepad per joystick device number, fed by the stage's
// joystick events and settled once per step.
class GxGamepadManager : public IGxInput, public std::enable_shared_from_this<GxGamepadManager> {
protected:
    GX_MADE_BY_MAKE;
    GxGamepadManager() = default;

public:
    // Registers the stage listeners.
    void postConstruct();

    Ref<GxGamepad> firstActive;
    Ref<GxGamepad> lastActive;
    double globalDeadZone = 0;

    // The device's pad, made on first use (none for a negative number).
    Ref<GxGamepad> getByID(int32_t gamepadID);
    std::vector<int32_t> getActiveGamepadIDs(std::vector<int32_t>* idsArray = nullptr) const;
    std::vector<Ref<GxGamepad>> getActiveGamepads(std::vector<Ref<GxGamepad>>* gamepadArray = nullptr) const;
    int32_t getFirstActiveGamepadID() const;
    Ref<GxGamepad> getFirstActiveGamepad() const;
    bool anyButton() const;
    bool anyInput() const;
    bool anyPressed(int32_t buttonID) const;
    bool anyJustPressed(int32_t buttonID) const;
    bool anyJustReleased(int32_t buttonID) const;
    int32_t get_numActiveGamepads() const;
    double set_globalDeadZone(double deadZone);

    void handleButtonDown(const platform::JoystickEvent& e);
    void handleButtonUp(const platform::JoystickEvent& e);
    void handleAxisMove(const platform::JoystickEvent& e);
    void handleBallMove(const platform::JoystickEvent& e);
    void handleHatMove(const platform::JoystickEvent& e);

    void update() override;
    void reset() override;
    void onFocus() override {}
    void onFocusLost() override { reset(); }
    void destroy() override;

    // Indexed by device number; numbers never seen are empty.
    const std::vector<Ref<GxGamepad>>& gamepads() const { return _gamepads; }

private:
    std::vector<Ref<GxGamepad>> _gamepads;
    GxStageListeners _listeners;
};

} // namespace gx
