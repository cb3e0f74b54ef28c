#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gx/GxRef.h"
#include "gx/system/debug/ButtonAlignment.h"
#include "gx/system/debug/DebuggerLayout.h"
#include "gx/system/debug/TrackerProfile.h"
#include "gx/util/GxTypedSignal.h"
#include "platform/events/EventDispatcher.h"
#include "platform/graphics/BitmapData.h"

namespace platform {
class Stage;
}

namespace gx {

class GxDebugger;
class GxFields;
class GxSystemButton;
class Tracker;

// The debugger overlay's controls. The overlay is made when the game is on
// the stage (attach) and shown with set_visible or one of the toggle keys.
class DebuggerFrontEnd {
public:
    int precision = 3;
    std::vector<std::string> toggleKeys{"GRAVEACCENT", "BACKSLASH"};
    // Whether the toggle keys open the overlay; a shipped game turns them off.
    bool toggleEnabled = true;
    const Ref<GxSignal0> drawDebugChanged = std::make_shared<GxSignal0>();

    ~DebuggerFrontEnd();

    bool drawDebug() const { return _drawDebug; }
    bool visible() const { return _visible; }

    void setLayout(DebuggerLayout layout);
    void resetLayout();
    std::shared_ptr<GxSystemButton> addButton(ButtonAlignment alignment, std::shared_ptr<platform::BitmapData> icon,
                                              std::function<void()> upHandler, bool toggleMode = false,
                                              bool updateLayout = false);
    void removeButton(const std::shared_ptr<GxSystemButton>& button, bool updateLayout = true);
    // A tracker window listing the object's fields (those of a profile added
    // for its class, else every field of its table).
    std::shared_ptr<Tracker> track(const std::shared_ptr<GxFields>& object, const std::string& windowTitle = "");
    void addTrackerProfile(const TrackerProfile& profile);

    bool set_drawDebug(bool value) { return _drawDebug = value; }
    bool set_visible(bool value);

    // Puts the overlay on the stage (above the game), listens for the toggle
    // keys and routes the pointer to its windows.
    void attach(const std::shared_ptr<platform::Stage>& stage);
    void detach();
    // Once a frame, after the draw: refreshes the shown windows.
    void update();
    // The overlay, made on first need.
    const std::shared_ptr<GxDebugger>& overlay();

private:
    bool _drawDebug = false;
    bool _visible = false;
    std::shared_ptr<GxDebugger> _overlay;
    std::vector<TrackerProfile> _profiles;
    std::weak_ptr<platform::Stage> _stage;
    platform::ListenerId _keyId = 0, _resizeId = 0;
};

} // namespace gx
