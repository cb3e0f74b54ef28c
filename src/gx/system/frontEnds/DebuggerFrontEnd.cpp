/*
 * Owns the debugger overlay and its link to the stage. attach hooks keyboard and resize listeners
 * on a stage, and builds the overlay at once when it is already visible. overlay() builds it on
 * first need, adds it to the stage and points GxG::log's display at it through a weak pointer.
 * detach undoes all of this and destroys the overlay, so the next overlay() call builds a fresh
 * one. set_visible, the toggle keys, update and the layout, button and tracker calls all work
 * through that lazily made overlay.
 */
#include "gx/system/frontEnds/DebuggerFrontEnd.h"

#include "gx/GxG.h"
#include "gx/input/keyboard/GxKeyboard.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/system/debug/GxDebugger.h"
#include "gx/system/debug/LogStyle.h"
#include "gx/system/frontEnds/LogFrontEnd.h"
#include "gx/system/frontEnds/WatchFrontEnd.h"
#include "gx/util/GxStringUtil.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/Mouse.h"
#include "platform/app/Lib.h"

#include <typeinfo>

namespace gx {

// The listeners capture this, so they are removed before the object goes.
DebuggerFrontEnd::~DebuggerFrontEnd() { detach(); }

const std::shared_ptr<GxDebugger>& DebuggerFrontEnd::overlay() {
    if (!_overlay) {
        auto s = _stage.lock();
        // Without a stage the overlay is sized 640×480 and is not put on any stage.
        _overlay = GxDebugger::create(s ? s->stageWidth() : 640, s ? s->stageHeight() : 480);
        _overlay->visible = _visible;
        if (s) {
            s->addChild(_overlay);
            _overlay->attach(s);
        }
        if (GxG::log) {
            // The weak capture keeps the log callback from holding the overlay alive; once the
            // overlay is gone, lines are dropped. display is set only if GxG::log exists when the
            // overlay is built.
            std::weak_ptr<GxDebugger> weak = _overlay;
            GxG::log->display = [weak](const std::vector<std::string>& data, const Ref<LogStyle>& style) {
                if (auto d = weak.lock(); d && d->log) d->log->add(data, style);
            };
        }
    }
    return _overlay;
}

void DebuggerFrontEnd::attach(const std::shared_ptr<platform::Stage>& stage) {
    // Leaving a previous stage also destroys any existing overlay. A null stage leaves the front
    // end detached.
    detach();
    if (!stage) return;
    _stage = stage;
    _keyId = stage->addEventListener(platform::KeyboardEvent::KEY_DOWN, [this](platform::Event& e) {
        auto& k = static_cast<platform::KeyboardEvent&>(e);
        // Keys typed into a focused console never toggle the overlay.
        if (_overlay && _overlay->console && _overlay->console->hasFocus()) return;
        if (!GxG::keys || !toggleEnabled) return;
        for (const auto& name : toggleKeys) {
            // Each toggle key name is turned into a key code through GxG::keys; the first match
            // flips visibility.
            if (GxG::keys->getKeyCode(name) == k.keyCode) {
                set_visible(!_visible);
                return;
            }
        }
    });
    _resizeId = stage->addEventListener(platform::Event::RESIZE, [this](platform::Event&) {
        auto s = _stage.lock();
        if (_overlay && s) _overlay->onResize(s->stageWidth(), s->stageHeight());
    });
    // Builds the overlay now only when it is already meant to be visible; otherwise it waits for
    // the first need.
    if (_visible) overlay();
}

// Removes both listeners by their stored ids. The overlay is taken off the stage only when that
// stage is its parent.
void DebuggerFrontEnd::detach() {
    if (auto s = _stage.lock()) {
        s->removeEventListener(platform::KeyboardEvent::KEY_DOWN, _keyId);
        s->removeEventListener(platform::Event::RESIZE, _resizeId);
        if (_overlay && _overlay->parent().get() == s.get()) s->removeChild(_overlay);
    }
    if (_overlay) {
        _overlay->destroy();
        _overlay.reset();
        if (GxG::log) GxG::log->display = nullptr;
    }
    _stage.reset();
}

bool DebuggerFrontEnd::set_visible(bool value) {
    const bool changed = value != _visible;
    _visible = value;
    // Showing builds the overlay if needed; hiding never builds one just to hide it.
    if (value || _overlay) overlay()->visible = value;
    // The system cursor changes only on a real change and only when the game draws its own cursor.
    if (changed && GxG::mouse && !GxG::mouse->useSystemCursor) {
        // The pointer works the overlay's windows with the system cursor.
        if (value) platform::Mouse::show();
        else platform::Mouse::hide();
    }
    // Dropping focus matters because the key listener ignores keys while the console has focus;
    // otherwise the toggle keys could not reopen the overlay.
    if (!value && _overlay && _overlay->console) _overlay->console->setFocus(false);
    return value;
}

void DebuggerFrontEnd::update() {
    // Does nothing while hidden or before the overlay is built. The watch front end is refreshed
    // before the overlay's own update.
    if (!_visible || !_overlay) return;
    if (GxG::watch) GxG::watch->update();
    _overlay->update();
}

// Builds the overlay if needed. resetLayout, removeButton and update act only on an existing
// overlay.
void DebuggerFrontEnd::setLayout(DebuggerLayout layout) { overlay()->setLayout(layout); }

void DebuggerFrontEnd::resetLayout() {
    if (_overlay) _overlay->resetLayout();
}

std::shared_ptr<GxSystemButton> DebuggerFrontEnd::addButton(ButtonAlignment alignment,
                                                            std::shared_ptr<platform::BitmapData> icon,
                                                            std::function<void()> upHandler, bool toggleMode,
                                                            bool updateLayout) {
    // Builds the overlay if needed, so a button can be added before it is shown.
    return overlay()->addButton(alignment, std::move(icon), std::move(upHandler), toggleMode, updateLayout);
}

void DebuggerFrontEnd::removeButton(const std::shared_ptr<GxSystemButton>& button, bool updateLayout) {
    if (_overlay) _overlay->removeButton(button, updateLayout);
}

// Profiles are appended without a duplicate check; for one class, the last profile added wins in
// track.
void DebuggerFrontEnd::addTrackerProfile(const TrackerProfile& profile) { _profiles.push_back(profile); }

std::shared_ptr<Tracker> DebuggerFrontEnd::track(const std::shared_ptr<GxFields>& object,
                                                 const std::string& windowTitle) {
    // A null object gets no window and a null result.
    if (!object) return nullptr;
    const GxFields& ref = *object;
    // With no title given, the window is titled with the object's class name.
    const std::string title = windowTitle.empty() ? GxStringUtil::className(typeid(ref), true) : windowTitle;
    const TrackerProfile* profile = nullptr;
    // The profile of the object's own class, else of its nearest ancestor.
    for (const GxPropertyTable* t = &object->fieldTable(); t && !profile; t = t->base()) {
        // Stops at the first table in the chain that has a profile. Within that table, the later
        // matching profile replaces an earlier one.
        for (const auto& p : _profiles)
            if (p.objectClass == t) profile = &p;
    }
    auto tracker = overlay()->addTracker(title);
    tracker->track(object, profile);
    return tracker;
}

} // namespace gx
