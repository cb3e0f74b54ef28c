#pragma once
#include "platform/graphics/RenderContext.h"
#include "platform/events/EventDispatcher.h"
#include "platform/graphics/Rectangle.h"
#include <memory>
#include <optional>
#include <string>

namespace platform {

class DisplayObjectContainer;
class Stage;

// A node of the display list. Create with std::make_shared (or gx::make):
// containers keep shared references to their children, a child only a weak
// one to its parent, so dropping a subtree frees it.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    ~DisplayObject() override = default;

    // Position in the parent's coordinates, rotation in degrees clockwise,
    // scale factors. Plain fields: reading and writing has no side effects.
    double x = 0, y = 0;
    double rotation = 0;
    double scaleX = 1, scaleY = 1;
    double alpha = 1;
    bool visible = true;
    std::string name;
    // When set, only this part of the object (in its own coordinates) is
    // shown, and its top-left corner is drawn at the object's position.
    std::optional<Rectangle> scrollRect;

    // The container holding this object, or none.
    std::shared_ptr<DisplayObjectContainer> parent() const { return _parent.lock(); }
    // The stage this object is on (through its parents), or none.
    virtual std::shared_ptr<Stage> stage() const;

    // Maps a point between this object's coordinates and the stage's.
    void localToGlobal(double x, double y, double& gx, double& gy) const;
    void globalToLocal(double gx, double gy, double& x, double& y) const;

    // Draws this object (not its children) with the given context; display
    // objects that show something override it. Called only when visible.
    virtual void renderSelf(const RenderContext& ctx) {}
    // Draws this object and its subtree; containers add their children.
    virtual void render(const RenderContext& ctx);

protected:
    EventDispatcher* bubbleParent() const override;
    // Sends the event to this object and its subtree (stage entry and exit).
    virtual void broadcast(Event& event);
    // The transform of this object in its parent's coordinates.
    RenderContext localContext(const RenderContext& parentCtx) const;

private:
    friend class DisplayObjectContainer;
    std::weak_ptr<DisplayObjectContainer> _parent;
};

} // namespace platform
