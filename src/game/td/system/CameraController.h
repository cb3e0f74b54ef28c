#pragma once
#include "gx/GxObject.h"

namespace game {

// The invisible object the battle camera follows: wheel and keys (Up/W,
// Down/S) push it up and down the field with a top speed and drag, and it
// stays between the field's top and bottom. In automatic mode it ignores
// input and its bounds, so a tween can move it (the opening pan).
// Made after Reg.level is set.
class CameraController final : public gx::GxObject {
protected:
    GX_MADE_BY_MAKE;
    CameraController() : gx::GxObject(0, 0) {}

public:
    void postConstruct();

    void setAutoMode(bool value) { _isAuto = value; }
    bool isAutoMode() const { return _isAuto; }
    double getLowerBound() const { return _lowerBound; }
    double getUpperBound() const { return _upperBound; }

    void update() override;

private:
    double _lowerBound = 0;
    double _upperBound = 0;
    bool _isAuto = false;
};

} // namespace game
