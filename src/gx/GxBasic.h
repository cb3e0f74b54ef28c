#pragma once
#include <memory>
#include <string>

#include "gx/GxRef.h"
#include "gx/interfaces/IGxDestroyable.h"

namespace gx {

// Root of every engine object: four life flags that decide whether the object
// takes part in the step (active, exists) and the frame (visible, exists).
// The flags are written through virtual setters so that subclasses (sprite
// groups) can pass a change on.
class GxBasic : public virtual IGxDestroyable, public std::enable_shared_from_this<GxBasic> {
public:
    GxBasic() = default;
    ~GxBasic() override = default;

    int ID = -1;              // free for the owner's use
    int collisionType = 0;    // a GxCollisionType value

    bool active() const { return _active; }
    bool visible() const { return _visible; }
    bool alive() const { return _alive; }
    bool exists() const { return _exists; }

    void destroy() override;
    virtual void kill();
    virtual void revive();
    virtual void update() {}
    virtual void draw() {}
    virtual bool set_visible(bool value);
    virtual bool set_active(bool value);
    virtual bool set_exists(bool value);
    virtual bool set_alive(bool value);

    virtual std::string toString() const;

protected:
    bool _active = true;
    bool _visible = true;
    bool _alive = true;
    bool _exists = true;
};

} // namespace gx
