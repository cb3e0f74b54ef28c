/*
 * Routes stage mouse events into an overlay tree by its own hit test. Stage listeners at priority
 * 100 call route. route finds the topmost visible Bitmap under the point, sends out and over
 * events when that target changes, and re-dispatches down and up to it. A press landing on the
 * overlay, and its matching release, are marked consumed. Listeners on the root stop routed events
 * there. attach can move the router to another stage, and the destructor removes both sets of
 * listeners, including the stage listeners that capture this.
 */
#include "gx/system/ui/GxPointerRouter.h"

#include "platform/display/Bitmap.h"
#include "platform/events/MouseEvent.h"

namespace gx {

GxPointerRouter::GxPointerRouter(std::shared_ptr<platform::DisplayObjectContainer> root) : _root(root) {
    // Routed events end at the root: past it they would reach the stage's
    // listeners (the game's input devices and this router) a second time.
    if (!root) return;
    for (const auto* type : {&platform::MouseEvent::MOUSE_DOWN, &platform::MouseEvent::MOUSE_UP, &MOUSE_OVER,
                             &MOUSE_OUT}) {
        // Priority -1000 places these after other listeners on the root. One id per type is kept,
        // in the same order as the types array in the destructor.
        _stopIds.push_back(root->addEventListener(
            *type, [](platform::Event& e) { e.stopPropagation(); }, false, -1000));
    }
}

GxPointerRouter::~GxPointerRouter() {
    detach();
    if (auto root = _root.lock()) {
        const std::string* types[] = {&platform::MouseEvent::MOUSE_DOWN, &platform::MouseEvent::MOUSE_UP,
                                      &MOUSE_OVER, &MOUSE_OUT};
        // Ids are paired with types by position, so this array must list the types in the
        // constructor's order.
        for (size_t i = 0; i < _stopIds.size() && i < 4; ++i) root->removeEventListener(*types[i], _stopIds[i]);
    }
}

void GxPointerRouter::attach(const std::shared_ptr<platform::Stage>& stage) {
    // Detaching first means a second attach never leaves duplicate stage listeners.
    detach();
    if (!stage) return;
    _stage = stage;
    // Ahead of the game's own listeners: a press on the overlay, and the
    // release that ends it, are marked consumed before the game reads them.
    _moveId = stage->addEventListener(
        platform::MouseEvent::MOUSE_MOVE,
        [this](platform::Event& e) {
            // These listeners are registered only for mouse event types, so the event is cast to
            // MouseEvent without a check.
            auto& m = static_cast<platform::MouseEvent&>(e);
            route(platform::MouseEvent::MOUSE_MOVE, m.stageX, m.stageY);
        },
        false, 100);
    _downId = stage->addEventListener(
        platform::MouseEvent::MOUSE_DOWN,
        [this](platform::Event& e) {
            auto& m = static_cast<platform::MouseEvent&>(e);
            route(platform::MouseEvent::MOUSE_DOWN, m.stageX, m.stageY);
            // route sets _pressOnRoot, so this check must come after it.
            if (_pressOnRoot) e.consumed = true;
        },
        false, 100);
    _upId = stage->addEventListener(
        platform::MouseEvent::MOUSE_UP,
        [this](platform::Event& e) {
            auto& m = static_cast<platform::MouseEvent&>(e);
            // The release is checked against the flag set by the press, then the flag is cleared,
            // so one press consumes one release.
            if (_pressOnRoot) e.consumed = true;
            _pressOnRoot = false;
            route(platform::MouseEvent::MOUSE_UP, m.stageX, m.stageY);
        },
        false, 100);
}

void GxPointerRouter::detach() {
    if (auto s = _stage.lock()) {
        s->removeEventListener(platform::MouseEvent::MOUSE_MOVE, _moveId);
        s->removeEventListener(platform::MouseEvent::MOUSE_DOWN, _downId);
        s->removeEventListener(platform::MouseEvent::MOUSE_UP, _upId);
    }
    _stage.reset();
}

std::shared_ptr<platform::DisplayObject> GxPointerRouter::hitTest(
    const std::shared_ptr<platform::DisplayObject>& root, double stageX, double stageY) {
    // An invisible object hides its whole subtree. Children are tried from the last (drawn on top)
    // to the first, and a container hits only through a child.
    if (!root || !root->visible) return nullptr;
    if (auto container = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(root)) {
        for (int i = container->numChildren() - 1; i >= 0; --i) {
            if (auto hit = hitTest(container->getChildAt(i), stageX, stageY)) return hit;
        }
        return nullptr;
    }
    auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(root);
    if (!bitmap || !bitmap->bitmapData) return nullptr;
    double lx, ly;
    // A bitmap hits when the point, in its local space, falls inside its bitmap's pixel bounds;
    // transparent pixels count as hits.
    bitmap->globalToLocal(stageX, stageY, lx, ly);
    if (lx >= 0 && ly >= 0 && lx < bitmap->bitmapData->width() && ly < bitmap->bitmapData->height()) return bitmap;
    return nullptr;
}

void GxPointerRouter::route(const std::string& type, double x, double y) {
    auto root = _root.lock();
    if (!root) return;
    auto hit = root->visible ? hitTest(root, x, y) : nullptr;
    auto hovered = _hovered.lock();
    // Handlers may take windows off the overlay: keep the chains alive
    // while their events bubble.
    std::vector<std::shared_ptr<platform::DisplayObject>> keep;
    for (auto p = hit; p; p = p->parent()) keep.push_back(p);
    for (auto p = hovered; p; p = p->parent()) keep.push_back(p);
    // out goes to the old target before over goes to the new one. Both bubble, so the parents of
    // either target receive them.
    if (hit != hovered) {
        _hovered = hit;
        if (hovered) {
            platform::MouseEvent out(MOUSE_OUT, x, y);
            out.bubbles = true;
            hovered->dispatchEvent(out);
        }
        if (hit) {
            platform::MouseEvent over(MOUSE_OVER, x, y);
            over.bubbles = true;
            hit->dispatchEvent(over);
        }
    }
    // Only a down sets the flag: true when it lands on an overlay bitmap. Moves produce only over
    // and out; down and up are re-dispatched to the hit bitmap as bubbling events.
    if (type == platform::MouseEvent::MOUSE_DOWN) _pressOnRoot = hit != nullptr;
    if (hit && type != platform::MouseEvent::MOUSE_MOVE) {
        platform::MouseEvent e(type, x, y);
        e.bubbles = true;
        hit->dispatchEvent(e);
    }
}

} // namespace gx
