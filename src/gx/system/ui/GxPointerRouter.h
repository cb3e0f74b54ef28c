#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/events/EventDispatcher.h"

namespace gx {

// The platform reports mouse events to the stage only. The router finds the
// topmost visible object under the pointer within one subtree (the debugger
// overlay) and sends it "mouseDown" and "mouseUp", and "mouseOver" and
// "mouseOut" when the object under the pointer changes; all of them bubble
// to its parents.
class GxPointerRouter {
public:
    inline static const std::string MOUSE_OVER = "mouseOver";
    inline static const std::string MOUSE_OUT = "mouseOut";

    explicit GxPointerRouter(std::shared_ptr<platform::DisplayObjectContainer> root);
    ~GxPointerRouter();
    GxPointerRouter(const GxPointerRouter&) = delete;
    GxPointerRouter& operator=(const GxPointerRouter&) = delete;

    void attach(const std::shared_ptr<platform::Stage>& stage);
    void detach();

    // The topmost visible bitmap-showing object under a stage point, or none.
    static std::shared_ptr<platform::DisplayObject> hitTest(const std::shared_ptr<platform::DisplayObject>& root,
                                                            double stageX, double stageY);
    // Whether the press being held fell on the routed subtree.
    bool pressOnRoot() const { return _pressOnRoot; }

private:
    void route(const std::string& type, double x, double y);
    std::weak_ptr<platform::DisplayObjectContainer> _root;
    std::weak_ptr<platform::Stage> _stage;
    std::weak_ptr<platform::DisplayObject> _hovered;
    platform::ListenerId _moveId = 0, _downId = 0, _upId = 0;
    bool _pressOnRoot = false;
    std::vector<platform::ListenerId> _stopIds;
};

} // namespace gx
