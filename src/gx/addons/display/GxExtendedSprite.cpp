/*
 * Carries out the mouse behaviours declared with the class. Each step, update does four things
 * before the base sprite update: it moves a dragged sprite with the mouse, offers the sprite to
 * GxMouseControl's stack when a press lands on it, applies gravity's friction rules, and runs or
 * rests the spring. mousePressedHandler, mouseReleasedHandler and startDrag are public entry
 * points of the press cycle, and update calls none of them. Release ends a drag, counts a click
 * when counting on release, and sets a throw velocity. Mouse positions are read through the scroll
 * factor, so a sprite with a factor of 0 sees screen coordinates.
 */
#include "gx/addons/display/GxExtendedSprite.h"

#include <cmath>

#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/addons/display/GxMouseSpring.h"
#include "gx/addons/plugin/GxMouseControl.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/system/frontEnds/PluginFrontEnd.h"
#include "gx/util/GxCollision.h"
#include "gx/util/GxMath.h"
#include "gx/util/GxNumber.h"
#include "gx/util/GxPoint.h"
#include "gx/util/GxRect.h"

namespace gx {

namespace {
// Floors before narrowing, so -0.5 gives -1 rather than 0.
int32_t floorInt(double v) { return toInt32(std::floor(v)); }
} // namespace

GxExtendedSprite::GxExtendedSprite(double X, double Y, GraphicSource SimpleGraphic)
    : GxSprite(X, Y, std::move(SimpleGraphic)) {}

GxExtendedSprite::~GxExtendedSprite() = default;

void GxExtendedSprite::postConstruct() {
    GxSprite::postConstruct();
    // Drag is allowed on both axes until setDragLock narrows it.
    _allowHorizontalDrag = true;
    _allowVerticalDrag = true;
    // get_rect reuses this rectangle and refills it from position and size on each call.
    _rect = GxRect::get(0, 0, 0, 0);
}

// shared_from_this needs the sprite to be held by a shared pointer already, so this must not be
// called from the constructor.
Ref<GxExtendedSprite> GxExtendedSprite::self() {
    return std::static_pointer_cast<GxExtendedSprite>(shared_from_this());
}

// Throws Error naming the operation when the plugin front end is absent or has no GxMouseControl
// registered.
void GxExtendedSprite::requirePlugin(const char* operation) const {
    if (!GxG::plugins || !GxG::plugins->get<GxMouseControl>())
        throw Error(std::string("GxExtendedSprite.") + operation + " called but GxMouseControl plugin not activated");
}

// Extends the base sprite's property table with priorityID, a writable clicks entry and read-only
// spring, mouse and mouseOver entries. The table is built once, on first use.
const GxPropertyTable& GxExtendedSprite::staticTable() {
    static const GxPropertyTable table = [] {
        GxPropertyTable t(&GxSprite::staticTable());
        t.member(&GxExtendedSprite::priorityID, "priorityID");
        t.add(
            "clicks", [](GxFields& o) { return GxPropertyTable::toDynamic(static_cast<GxExtendedSprite&>(o).get_clicks()); },
            [](GxFields& o, const Dynamic& v) {
                static_cast<GxExtendedSprite&>(o).set_clicks(GxPropertyTable::fromDynamic<int32_t>(v, "clicks"));
            });
        // Adds an entry for an integer getter and passes no writer.
        auto readOnly = [&t](const std::string& name, int32_t (GxExtendedSprite::*get)() const) {
            t.add(name, [get](GxFields& o) { return GxPropertyTable::toDynamic((static_cast<GxExtendedSprite&>(o).*get)()); },
                  nullptr);
        };
        readOnly("springX", &GxExtendedSprite::get_springX);
        readOnly("springY", &GxExtendedSprite::get_springY);
        readOnly("mouseX", &GxExtendedSprite::get_mouseX);
        readOnly("mouseY", &GxExtendedSprite::get_mouseY);
        t.add("mouseOver",
              [](GxFields& o) { return GxPropertyTable::toDynamic(static_cast<GxExtendedSprite&>(o).get_mouseOver()); },
              nullptr);
        return t;
    }();
    return table;
}

// ---- the mouse as this sprite sees it ----

double GxExtendedSprite::spriteMouseX() const {
    // Blends the screen and world mouse positions by the scroll factor. For example, screenX 100,
    // world x 400 and factor 0.5 give 100 + 300 * 0.5 = 250. GxG::mouse is read without a null
    // check here; get_mouseOver tests it first.
    const GxMouse& m = *GxG::mouse;
    return m.screenX + (m.x - m.screenX) * scrollFactor->x;
}

double GxExtendedSprite::spriteMouseY() const {
    const GxMouse& m = *GxG::mouse;
    return m.screenY + (m.y - m.screenY) * scrollFactor->y;
}

bool GxExtendedSprite::get_mouseOver() const {
    if (!GxG::mouse) return false;
    // Every value is floored before the test, so a sprite at x 10.7 with width 20.6 is tested as
    // 10 and 20.
    return GxMath::pointInCoordinates(std::floor(spriteMouseX()), std::floor(spriteMouseY()), std::floor(x),
                                      std::floor(y), std::floor(width), std::floor(height));
}

int32_t GxExtendedSprite::get_mouseX() const {
    // Otherwise this is the floored offset from the sprite's top-left corner to the world mouse
    // position; -1 means the mouse is not over the sprite.
    if (!get_mouseOver()) return -1;
    return floorInt(GxG::mouse->x - x);
}

int32_t GxExtendedSprite::get_mouseY() const {
    if (!get_mouseOver()) return -1;
    return floorInt(GxG::mouse->y - y);
}

// The point the spring pulls towards the mouse: the position plus the spring offset, floored.
int32_t GxExtendedSprite::get_springX() const { return floorInt(x + springOffsetX); }
int32_t GxExtendedSprite::get_springY() const { return floorInt(y + springOffsetY); }

Ref<GxRect> GxExtendedSprite::get_rect() {
    _rect->set(x, y, width, height);
    return _rect;
}

// ---- enabling ----

void GxExtendedSprite::enableMouseClicks(bool OnRelease, bool PixelPerfect, int32_t AlphaThreshold) {
    requirePlugin("enableMouseClicks");
    _clickPixelPerfectAlpha = AlphaThreshold;
    _clickOnRelease = OnRelease;
    _clickPixelPerfect = PixelPerfect;
    clickable = true;
    // Enabling starts the click count again at zero.
    _clickCounter = 0;
}

// The callbacks are cleared too, so a later enableMouseClicks starts without them.
void GxExtendedSprite::disableMouseClicks() {
    clickable = false;
    mousePressedCallback = nullptr;
    mouseReleasedCallback = nullptr;
}

void GxExtendedSprite::enableMouseDrag(bool LockCenter, bool PixelPerfect, int32_t AlphaThreshold,
                                       Ref<GxRect> BoundsRect, Ref<GxSprite> BoundsSprite) {
    requirePlugin("enableMouseDrag");
    _dragPixelPerfect = PixelPerfect;
    draggable = true;
    _dragFromPoint = LockCenter;
    _dragPixelPerfectAlpha = AlphaThreshold;
    // Null arguments keep any bounds set earlier; passing none does not clear them.
    if (BoundsRect) boundsRect = std::move(BoundsRect);
    if (BoundsSprite) boundsSprite = std::move(BoundsSprite);
}

void GxExtendedSprite::disableMouseDrag() {
    // The plugin's shared drag state is cleared only when this sprite is the one being dragged.
    if (isDragged) {
        GxMouseControl::dragTarget = nullptr;
        GxMouseControl::isDragging = false;
    }
    isDragged = false;
    draggable = false;
    mouseStartDragCallback = nullptr;
    mouseStopDragCallback = nullptr;
}

void GxExtendedSprite::enableMouseThrow(int32_t FactorX, int32_t FactorY) {
    requirePlugin("enableMouseThrow");
    _throwXFactor = FactorX;
    _throwYFactor = FactorY;
    throwable = true;
    // Turns clicking on when neither clicking nor dragging is enabled; a mode already on is left
    // as it is.
    if (!clickable && !draggable) clickable = true;
}

void GxExtendedSprite::disableMouseThrow() { throwable = false; }

// Only stores the grid. Snapping happens in updateDrag during a drag and in stopDrag on release.
void GxExtendedSprite::enableMouseSnap(int32_t SnapX, int32_t SnapY, bool OnDrag, bool OnRelease) {
    _snapOnDrag = OnDrag;
    _snapX = SnapX;
    _snapY = SnapY;
    _snapOnRelease = OnRelease;
}

void GxExtendedSprite::disableMouseSnap() {
    _snapOnDrag = false;
    _snapOnRelease = false;
}

GxMouseSpring* GxExtendedSprite::enableMouseSpring(bool OnPressed, bool RetainVelocity, double Tension,
                                                   double Friction, double Gravity) {
    requirePlugin("enableMouseSpring");
    hasMouseSpring = true;
    springOnPressed = OnPressed;
    // A second call keeps the existing spring and its velocity and updates only tension, friction
    // and gravity. RetainVelocity takes effect only when the spring is first made.
    if (!mouseSpring) {
        mouseSpring = std::make_unique<GxMouseSpring>(this, RetainVelocity, Tension, Friction, Gravity);
    } else {
        mouseSpring->tension = Tension;
        mouseSpring->friction = Friction;
        mouseSpring->gravity = Gravity;
    }
    if (!clickable && !draggable) clickable = true;
    return mouseSpring.get();
}

void GxExtendedSprite::disableMouseSpring() {
    hasMouseSpring = false;
    // Destroys the spring, so its velocity is lost.
    mouseSpring.reset();
}

void GxExtendedSprite::setDragLock(bool AllowHorizontal, bool AllowVertical) {
    _allowHorizontalDrag = AllowHorizontal;
    _allowVerticalDrag = AllowVertical;
}

void GxExtendedSprite::setGravity(int32_t GravityX, int32_t GravityY, double FrictionX, double FrictionY,
                                  double ToleranceX, double ToleranceY) {
    hasGravity = true;
    gravityX = GravityX;
    gravityY = GravityY;
    frictionX = FrictionX;
    frictionY = FrictionY;
    toleranceX = ToleranceX;
    toleranceY = ToleranceY;
    // Zero on both axes turns gravity off, but the acceleration is still written, as zero.
    if (GravityX == 0 && GravityY == 0) hasGravity = false;
    acceleration->set(GravityX, GravityY);
}

// Only non-zero axes are reversed and written to acceleration; gravity (0, 300) becomes (0, -300)
// and x is left untouched.
void GxExtendedSprite::flipGravity() {
    if (gravityX != 0) {
        gravityX = -gravityX;
        acceleration->set_x(gravityX);
    }
    if (gravityY != 0) {
        gravityY = -gravityY;
        acceleration->set_y(gravityY);
    }
}

// ---- per step ----

void GxExtendedSprite::update() {
    // The drag moves the sprite before gravity and the spring act, and the base update runs last.
    if (draggable && isDragged) updateDrag();
    // A new press is offered only while the sprite is not already pressed.
    if (!isPressed && GxG::mouse && GxG::mouse->justPressed()) checkForClick();
    if (hasGravity) updateGravity();
    if (hasMouseSpring && mouseSpring) {
        // A spring that acts only on press is reset while the sprite is not pressed, so it starts
        // from rest on the next press.
        if (!springOnPressed || isPressed) mouseSpring->update();
        else mouseSpring->reset();
    }
    GxSprite::update();
}

// When gravity pulls along an axis and the sprite touches the surface it pulls towards, friction
// is applied as drag on the other axis. Otherwise that drag is zeroed. WALL is tested for both
// horizontal directions.
void GxExtendedSprite::updateGravity() {
    // An axis with zero velocity is skipped, so drag set on an earlier step stays as it was.
    if (velocity->x != 0) {
        if (acceleration->x < 0) {
            if (touching & WALL) {
                drag->set_y(frictionY);
                // On the first step of contact, a velocity below the tolerance is zeroed. With
                // toleranceX 10, a velocity of -200 or 5 stops, while 50 away from the wall is
                // kept.
                if (!(wasTouching & WALL) && velocity->x < toleranceX) velocity->set_x(0);
            } else {
                drag->set_y(0);
            }
        } else if (acceleration->x > 0) {
            if (touching & WALL) {
                drag->set_y(frictionY);
                if (!(wasTouching & WALL) && velocity->x > -toleranceX) velocity->set_x(0);
            } else {
                drag->set_y(0);
            }
        }
    }
    if (velocity->y != 0) {
        // The same rules apply vertically: pulling up rests on UP, pulling down rests on DOWN, and
        // frictionX is the drag across.
        if (acceleration->y < 0) {
            if (touching & UP) {
                drag->set_x(frictionX);
                if (!(wasTouching & UP) && velocity->y < toleranceY) velocity->set_y(0);
            } else {
                drag->set_x(0);
            }
        } else if (acceleration->y > 0) {
            if (touching & DOWN) {
                drag->set_x(frictionX);
                if (!(wasTouching & DOWN) && velocity->y > -toleranceY) velocity->set_y(0);
            } else {
                drag->set_x(0);
            }
        }
    }
}

void GxExtendedSprite::updateDrag() {
    // Follows the scroll-adjusted mouse while keeping the grab offset; a mouse at 120 with offset
    // 8 puts x at 112.
    if (_allowHorizontalDrag) set_x(floorInt(spriteMouseX()) - _dragOffsetX);
    if (_allowVerticalDrag) set_y(floorInt(spriteMouseY()) - _dragOffsetY);
    // Bounds clamp first, and the snap then rounds the clamped position.
    if (boundsRect) checkBoundsRect();
    if (boundsSprite) checkBoundsSprite();
    if (_snapOnDrag) {
        // Floors to the grid line below: x 37 with a snap of 16 gives 32, and -5 gives -16.
        set_x(floorInt(x / _snapX) * _snapX);
        set_y(floorInt(y / _snapY) * _snapY);
    }
}

void GxExtendedSprite::checkForClick() {
    // Returns unless the mouse is over the sprite's box and was just pressed.
    if (!get_mouseOver() || !GxG::mouse->justPressed()) return;
    auto pixelTest = [this](int32_t alpha) {
        return GxCollision::pixelPerfectPointCheck(floorInt(GxG::mouse->x), floorInt(GxG::mouse->y), self(), alpha);
    };
    // With neither pixel test enabled, the box test is enough. Otherwise the sprite is offered
    // when either enabled test passes at its own alpha threshold.
    bool offer = (!_clickPixelPerfect && !_dragPixelPerfect) || (_clickPixelPerfect && pixelTest(_clickPixelPerfectAlpha)) ||
                 (_dragPixelPerfect && pixelTest(_dragPixelPerfectAlpha));
    // This only adds the sprite to GxMouseControl's stack; nothing here sets isPressed.
    if (offer) GxMouseControl::addToStack(self());
}

void GxExtendedSprite::mousePressedHandler() {
    isPressed = true;
    // When counting on press, each press adds one click; when counting on release,
    // mouseReleasedHandler counts instead.
    if (clickable && !_clickOnRelease) ++_clickCounter;
    if (mousePressedCallback) {
        // These are -1 when the mouse is no longer over the sprite.
        int32_t mx = get_mouseX();
        int32_t my = get_mouseY();
        // The callback may drop or replace the stored one while it runs.
        MouseCallback callback = mousePressedCallback;
        callback(self(), mx, my);
    }
}

void GxExtendedSprite::mouseReleasedHandler() {
    isPressed = false;
    // A release ends any drag first, so snapping on release happens before the callback sees the
    // sprite.
    if (isDragged) stopDrag();
    if (clickable && _clickOnRelease) ++_clickCounter;
    if (throwable) {
        // The throw velocity is the factor times the plugin's mouse speed; factor 10 and speed 4
        // give 40.
        velocity->set_x(static_cast<double>(mulWrap(_throwXFactor, GxMouseControl::speedX)));
        velocity->set_y(static_cast<double>(mulWrap(_throwYFactor, GxMouseControl::speedY)));
    }
    if (mouseReleasedCallback) {
        int32_t mx = get_mouseX();
        int32_t my = get_mouseY();
        MouseCallback callback = mouseReleasedCallback;
        callback(self(), mx, my);
    }
}

void GxExtendedSprite::startDrag() {
    isDragged = true;
    // The offset keeps the grab point under the mouse. With LockCenter, the frame centre goes
    // under it instead: a 32 x 20 frame gives 16, 10.
    if (!_dragFromPoint) {
        _dragOffsetX = floorInt(spriteMouseX() - x);
        _dragOffsetY = floorInt(spriteMouseY() - y);
    } else {
        _dragOffsetX = toInt32(frameWidth * 0.5);
        _dragOffsetY = toInt32(frameHeight * 0.5);
    }
}

void GxExtendedSprite::checkBoundsRect() {
    // Clamps on each axis, testing the low edge first and otherwise the high edge. With bounds x 0
    // and width 100, a sprite of width 20 at x 90 moves to 80.
    const GxRect& b = *boundsRect;
    if (x < b.x) set_x(b.x);
    else if (x + width > b.x + b.width) set_x(b.x + b.width - width);
    if (y < b.y) set_y(b.y);
    else if (y + height > b.y + b.height) set_y(b.y + b.height - height);
}

// Applies the same clamp against another sprite's box, read at the time of the call.
void GxExtendedSprite::checkBoundsSprite() {
    const GxSprite& b = *boundsSprite;
    if (x < b.x) set_x(b.x);
    else if (x + width > b.x + b.width) set_x(b.x + b.width - width);
    if (y < b.y) set_y(b.y);
    else if (y + height > b.y + b.height) set_y(b.y + b.height - height);
}

void GxExtendedSprite::stopDrag() {
    isDragged = false;
    // Snaps to the grid line below on release, as updateDrag does during a drag.
    if (_snapOnRelease) {
        set_x(floorInt(x / _snapX) * _snapX);
        set_y(floorInt(y / _snapY) * _snapY);
    }
}

} // namespace gx
