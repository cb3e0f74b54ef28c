#pragma once
#include <array>
#include <functional>

#include "gx/GxSprite.h"
#include "gx/util/GxPropertyTable.h"
#include "gx/ui/_GxTypedButton/GxButtonEvent.h"
#include "platform/events/EventDispatcher.h"

namespace gx {

class GxTouch;

// A clickable sprite with three looks (normal, highlight, pressed) as the
// three frames of its picture, an optional label drawn over it, and four
// events. The mouse's release reaches it through the stage's mouse-up event.
class GxTypedButton : public GxSprite {
public:
    static constexpr int NORMAL = 0;
    static constexpr int HIGHLIGHT = 1;
    static constexpr int PRESSED = 2;

protected:
    GX_MADE_BY_MAKE;
    GxTypedButton(double X = 0, double Y = 0, std::function<void()> OnClick = nullptr);

public:
    void postConstruct();

    static const GxPropertyTable& staticTable();
    const GxPropertyTable& fieldTable() const override { return staticTable(); }
    ~GxTypedButton() override;

    Ref<GxSprite> label;
    std::vector<Ref<GxPoint>> labelOffsets;
    std::vector<double> labelAlphas;
    bool allowSwiping = true;
    bool allowHighlightOnMobile = false;
    int status = NORMAL;
    Ref<GxButtonEvent> onUp;
    Ref<GxButtonEvent> onDown;
    Ref<GxButtonEvent> onOver;
    Ref<GxButtonEvent> onOut;

    void destroy() override;
    void update() override;
    void draw() override;
    double set_x(double Value) override;
    double set_y(double Value) override;

    virtual void updateButton();
    virtual void updateStatus(bool Overlap, bool JustPressed, bool Pressed, const Ref<GxTouch>& Touch = nullptr);
    virtual void onUpEventListener();
    virtual void onUpHandler();
    virtual void onDownHandler();
    virtual void onOverHandler();
    virtual void onOutHandler();
    virtual Ref<GxSprite> set_label(const Ref<GxSprite>& Value);
    virtual int set_status(int Value);

private:
    void removeStageListener();
    std::function<void()> _onClick;
    platform::ListenerId _upListener = 0;
    std::weak_ptr<platform::EventDispatcher> _stage;
    // A press and release both between two steps, to be completed in the step.
    bool _releasedInStep = false;

protected:
    Ref<GxTouch> _pressedTouch;
    bool _pressedMouse = false;
};

} // namespace gx
