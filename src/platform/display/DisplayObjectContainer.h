#pragma once
#include "platform/display/DisplayObject.h"
#include <vector>

namespace platform {

// A display object with an ordered list of children; later children are
// drawn over earlier ones.
class DisplayObjectContainer : public DisplayObject {
public:
    // Adds (or moves) the child to the top; a child of another container is
    // taken from it first. When this container is on the stage, the child and
    // its subtree receive Event.ADDED_TO_STAGE before the call returns.
    // Adding a container to itself or to one of its own descendants throws.
    std::shared_ptr<DisplayObject> addChild(const std::shared_ptr<DisplayObject>& child);
    // As addChild, at the given index (0 = bottom); throws a RangeError-like
    // platform::Error when index is outside 0..numChildren.
    std::shared_ptr<DisplayObject> addChildAt(const std::shared_ptr<DisplayObject>& child, int index);
    // Throws platform::Error when the object is not a child of this one.
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child);
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    // Throws platform::Error when the object is not a child of this one.
    int getChildIndex(const std::shared_ptr<DisplayObject>& child) const;
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    bool contains(const std::shared_ptr<DisplayObject>& object) const;
    int numChildren() const { return static_cast<int>(_children.size()); }

    void render(const RenderContext& ctx) override;

protected:
    void broadcast(Event& event) override;

private:
    std::vector<std::shared_ptr<DisplayObject>> _children;
};

} // namespace platform
