/*
 * Makes a sprite behave as a button with three states, where each state picks both a frame of the
 * picture and the label's alpha and offset. Each update checks the mouse and then every touch
 * against the button on each of its cameras, and feeds the result into updateStatus. updateStatus
 * moves the state and fires the matching event. A stage mouse-up listener finishes a mouse press
 * even when the release happens off the button. The events, label and offset points are released
 * in destroy, and the listener is removed there or in the destructor, whichever runs first.
 */
#include "gx/ui/GxTypedButton.h"

#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/animation/GxAnimationController.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/input/touch/GxTouch.h"
#include "gx/input/touch/GxTouchManager.h"
#include "gx/ui/_GxTypedButton/GraphicButton.h"
#include "gx/util/GxPoint.h"
#include "platform/assets/BitmapAssets.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"

namespace gx {

const GxPropertyTable& GxTypedButton::staticTable() {
    static const GxPropertyTable table = [] {
        GxPropertyTable t(&GxSprite::staticTable());
        using T = GxTypedButton;
        // Writes go through set_status, so the label's alpha follows the new status.
        t.accessor<T>("status", [](T& s) { return static_cast<int32_t>(s.status); },
                    [](T& s, int32_t v) { s.set_status(v); });
        t.member(&T::allowSwiping, "allowSwiping");
        return t;
    }();
    return table;
}
namespace {

// The picture class is registered once, on first use, and shared by all buttons.
const std::shared_ptr<platform::BitmapClass>& graphicButtonClass() {
    static const std::shared_ptr<platform::BitmapClass> cls = platform::BitmapAssets::registerClass(
        "gx.ui._GxTypedButton.GraphicButton",
        [](int32_t w, int32_t h) { return std::make_shared<GraphicButton>(w, h); });
    return cls;
}

} // namespace

GxTypedButton::GxTypedButton(double X, double Y, std::function<void()> OnClick)
    : GxSprite(X, Y), _onClick(std::move(OnClick)) {}

// Removes the listener in case destroy was never called.
GxTypedButton::~GxTypedButton() { removeStageListener(); }

void GxTypedButton::postConstruct() {
    GxSprite::postConstruct();
    // Animated, with 80 x 20 frames, so the 80 x 60 picture gives three frames, one per status.
    loadGraphic(GraphicSource(graphicButtonClass()), true, 80, 20);
    // The click callback belongs to onUp, so a click fires on release, not on press.
    onUp = std::make_shared<GxButtonEvent>(_onClick);
    _onClick = nullptr;
    onDown = std::make_shared<GxButtonEvent>();
    onOver = std::make_shared<GxButtonEvent>();
    onOut = std::make_shared<GxButtonEvent>();
    // Indexed by status: normal, highlight, pressed.
    labelAlphas = {0.8, 1.0, 0.5};
    labelOffsets = {GxPoint::get(0, 0), GxPoint::get(0, 0), GxPoint::get(0, 1)};
    set_status(NORMAL);
    scrollFactor->set(0, 0);
    // The listener id and the stage are kept so removeStageListener can detach it later.
    if (auto stage = GxG::stage()) {
        _stage = stage;
        _upListener = stage->addEventListener(platform::MouseEvent::MOUSE_UP,
                                              weakCallback(this, &GxTypedButton::onUpEventListener));
    }
}

void GxTypedButton::removeStageListener() {
    // An id of 0 means no listener, so repeated calls do nothing.
    if (_upListener == 0) return;
    if (auto stage = _stage.lock()) stage->removeEventListener(platform::MouseEvent::MOUSE_UP, _upListener);
    _upListener = 0;
}

void GxTypedButton::destroy() {
    if (label) {
        label->destroy();
        set_label(nullptr);
    }
    // Pointers to the members, so each event can be destroyed and then nulled in the same loop.
    for (Ref<GxButtonEvent>* e : {&onUp, &onDown, &onOver, &onOut}) {
        if (*e) (*e)->destroy();
        *e = nullptr;
    }
    for (auto& p : labelOffsets)
        if (p) p->put();
    labelOffsets.clear();
    labelAlphas.clear();
    _pressedTouch = nullptr;
    removeStageListener();
    GxSprite::destroy();
}

void GxTypedButton::update() {
    GxSprite::update();
    // An invisible button neither reacts to input nor changes frame.
    if (!visible()) return;
    updateButton();
    // The frame index is the status, 0 to 2.
    if (animation) animation->set_frameIndex(status);
}

void GxTypedButton::updateButton() {
    bool found = false;
    GxCameraList* cams = get_cameras();
    if (cams) {
        for (size_t i = 0; i < cams->size(); ++i) {
            Ref<GxCamera> camera = (*cams)[i];
            if (!camera) continue;
            if (GxG::mouse) {
                // The mouse wins: when it overlaps the button on any camera, touches are not
                // checked at all.
                GxG::mouse->getWorldPosition(camera, _point);
                if (overlapsPoint(_point, true, camera)) {
                    int32_t state = GxG::mouse->leftButton() ? GxG::mouse->leftButton()->current : 0;
                    // A press and a release within one step still count as just pressed, and the
                    // flag lets updateStatus finish the click in the same step.
                    _releasedInStep = state == GxMouseButton::FAST_PRESS_RELEASE;
                    updateStatus(true, state == GxMouseButton::JUST_PRESSED || _releasedInStep, state > 0, nullptr);
                    _releasedInStep = false;
                    return;
                }
            }
            if (GxG::touches) {
                for (size_t t = 0; t < GxG::touches->list.size(); ++t) {
                    Ref<GxTouch> touch = GxG::touches->list[t];
                    if (!touch) continue;
                    touch->getWorldPosition(camera, _point);
                    // Only the first overlapping touch on this camera is used.
                    if (overlapsPoint(_point, true, camera)) {
                        found = true;
                        updateStatus(true, touch->get_justPressed(), touch->get_pressed(), touch);
                        break;
                    }
                }
            }
        }
    }
    // Nothing overlaps on any camera, so a pressed or highlighted button returns to normal.
    if (!found) updateStatus(false, false, false, nullptr);
}

// Example: the mouse moves onto a normal button with no button down, so it goes to HIGHLIGHT. A
// just-pressed button then goes to PRESSED. When the mouse leaves, any status other than NORMAL
// fires onOut.
void GxTypedButton::updateStatus(bool Overlap, bool JustPressed, bool Pressed, const Ref<GxTouch>& Touch) {
    if (Overlap) {
        if (JustPressed) {
            _pressedTouch = Touch;
            if (!Touch) _pressedMouse = true;
            onDownHandler();
            // Pressed and released between two steps: the release event came
            // before the press was seen, so the click completes here, once.
            if (!Touch && _releasedInStep && status == PRESSED) {
                _releasedInStep = false;
                onUpHandler();
            }
        } else if (status == NORMAL) {
            // With swiping on, a press that slides onto the button presses it instead of
            // highlighting it.
            if (allowSwiping && Pressed) onDownHandler();
            else onOverHandler();
        }
    } else if (status != NORMAL) {
        onOutHandler();
    }
    // A touch release completes the click even when the touch has moved off the button.
    if (_pressedTouch && _pressedTouch->get_justReleased()) onUpHandler();
}

void GxTypedButton::onUpEventListener() {
    // Every mouse release on the stage lands here, so only a live, visible, pressed button reacts.
    if (visible() && exists() && active() && status == PRESSED) onUpHandler();
}

// State is reset before the callback fires, so the callback sees a normal button and may change or
// destroy it.
void GxTypedButton::onUpHandler() {
    set_status(NORMAL);
    _pressedMouse = false;
    _pressedTouch = nullptr;
    if (auto e = onUp) e->fire();
}

void GxTypedButton::onDownHandler() {
    set_status(PRESSED);
    if (auto e = onDown) e->fire();
}

void GxTypedButton::onOverHandler() {
    set_status(HIGHLIGHT);
    if (auto e = onOver) e->fire();
}

void GxTypedButton::onOutHandler() {
    set_status(NORMAL);
    if (auto e = onOut) e->fire();
}

// The label shares the button's scroll factor; its own point goes back through put first.
Ref<GxSprite> GxTypedButton::set_label(const Ref<GxSprite>& Value) {
    if (Value) {
        if (Value->scrollFactor && Value->scrollFactor != scrollFactor) Value->scrollFactor->put();
        Value->scrollFactor = scrollFactor;
    }
    label = Value;
    return Value;
}

int GxTypedButton::set_status(int Value) {
    // A negative status sets the label's alpha to 0, and a status past the list leaves the alpha
    // as it was.
    if (label && (Value < 0 || static_cast<size_t>(Value) < labelAlphas.size()))
        label->set_alpha((Value >= 0 ? labelAlphas[Value] : 0) * alpha);
    status = Value;
    return Value;
}

double GxTypedButton::set_x(double Value) {
    GxSprite::set_x(Value);
    // The label follows the offset for the current status; set_status on its own does not move the
    // label.
    if (label && status >= 0 && static_cast<size_t>(status) < labelOffsets.size())
        label->set_x(x + labelOffsets[status]->x);
    return x;
}

double GxTypedButton::set_y(double Value) {
    GxSprite::set_y(Value);
    if (label && status >= 0 && static_cast<size_t>(status) < labelOffsets.size())
        label->set_y(y + labelOffsets[status]->y);
    return y;
}

void GxTypedButton::draw() {
    GxSprite::draw();
    if (label && label->visible()) {
        // The label is drawn with the button's cameras, right after the button.
        label->set_cameras(_cameras);
        label->draw();
    }
}

} // namespace gx
