#pragma once

#include "gx/tweens/GxTween.h"

namespace gx {

class GxObject;

// A tween that turns its progress into a position and writes it to an
// object. While it runs the object trails the motion's own x, y by one
// update; the final position reaches the object in the update that ends it.
class Motion : public GxTween {
protected:
    GX_MADE_BY_MAKE;
    explicit Motion(const TweenOptions* options = nullptr) : GxTween(options) {}

public:
    double x = 0;
    double y = 0;

    void update() override;
    void destroy() override;
    // Binds the object and makes it immovable, so that its own motion does
    // not fight the tween.
    virtual Ref<Motion> setObject(const Ref<GxObject>& object);
    virtual void postUpdate();

    const Ref<GxObject>& object() const { return _object; }

protected:
    Ref<GxObject> _object;
};

} // namespace gx
