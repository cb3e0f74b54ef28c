#pragma once
#include <functional>
#include <memory>

#include "gx/GxRef.h"
#include "gx/interfaces/IGxDestroyable.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/events/EventDispatcher.h"
#include "platform/graphics/BitmapData.h"

namespace gx {

// The icon button of the debugger overlay: a display-list sprite outside the
// cameras that dims while the pointer is over it, can work as a toggle, and
// calls its handler on a click (a press on it, then a release over it).
class GxSystemButton : public platform::Sprite, public IGxDestroyable {
protected:
    GX_MADE_BY_MAKE;
    GxSystemButton(std::shared_ptr<platform::BitmapData> Icon = nullptr, std::function<void()> UpHandler = nullptr,
                   bool ToggleMode = false);

public:
    // Shows the icon (a child needs the button's shared pointer): make
    // buttons with gx::make, which calls it.
    void postConstruct();

    std::function<void()> upHandler;
    bool enabled = true;
    bool toggleMode = false;

    bool toggled() const { return _toggled; }
    virtual bool set_toggled(bool value);
    virtual void changeIcon(std::shared_ptr<platform::BitmapData> icon);
    void destroy() override;

    virtual void onMouseUp(platform::Event& event);
    virtual void onMouseDown(platform::Event& event);
    virtual void onMouseOver(platform::Event& event);
    virtual void onMouseOut(platform::Event& event);

    const std::shared_ptr<platform::Bitmap>& icon() const { return _icon; }

private:
    bool _toggled = false;
    bool _mouseDown = false;
    std::shared_ptr<platform::Bitmap> _icon;
    platform::ListenerId _upId = 0, _downId = 0, _outId = 0, _overId = 0;
};

} // namespace gx
