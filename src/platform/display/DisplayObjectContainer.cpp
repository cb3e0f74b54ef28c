/*
 * Keeps a container's ordered list of shared child references in step with each child's weak
 * parent link. It sends stage entry and exit events when a move changes whether a subtree is on a
 * stage. Adding first detaches the child from its old parent, so a child has one parent at a time.
 * Rendering draws the container and then its children in list order, each on top of the last, with
 * an optional scroll rectangle clipping the subtree.
 */
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/system/PlatformError.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace platform {

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(const std::shared_ptr<DisplayObject>& child) {
    int index = numChildren();
    // Re-adding a current child removes it first, so the last valid index is one less: with three
    // children it goes to index 2.
    if (child && child->_parent.lock().get() == this) index--; // moving to the top
    return addChildAt(child, index);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(const std::shared_ptr<DisplayObject>& child, int index) {
    if (!child) throw Error("Parameter child must be non-null.");
    // Walks from this container up to the root; meeting the child on the way would make a cycle.
    for (const DisplayObject* n = this; n; ) {
        if (n == child.get()) throw Error("An object cannot be added as a child of itself or one of its children.");
        auto p = n->_parent.lock();
        n = p.get();
    }
    std::shared_ptr<DisplayObject> keep = child; // the caller's reference may be the old parent's
    auto oldParent = keep->_parent.lock();
    // Valid indexes run from 0 to the count without the child, so inserting at the end is allowed.
    int count = numChildren() - (oldParent.get() == this ? 1 : 0);
    if (index < 0 || index > count) throw Error("The supplied index is out of bounds.");
    // Stage membership is taken before and after the move, and an event is sent only when it
    // changes. A move between two containers on the same stage sends none.
    bool wasOnStage = keep->stage() != nullptr;
    if (oldParent) {
        auto& v = oldParent->_children;
        // Relies on the old parent listing the child, which this file keeps true by setting and
        // clearing the link together with the list.
        v.erase(std::find(v.begin(), v.end(), keep));
    }
    _children.insert(_children.begin() + index, keep);
    keep->_parent = std::static_pointer_cast<DisplayObjectContainer>(shared_from_this());
    bool onStage = stage() != nullptr;
    if (onStage && !wasOnStage) {
        Event e(Event::ADDED_TO_STAGE);
        keep->broadcast(e);
    } else if (!onStage && wasOnStage) {
        Event e(Event::REMOVED_FROM_STAGE);
        keep->broadcast(e);
    }
    return keep;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const std::shared_ptr<DisplayObject>& child) {
    return removeChildAt(getChildIndex(child));
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) throw Error("The supplied index is out of bounds.");
    std::shared_ptr<DisplayObject> child = _children[index];
    bool wasOnStage = child->stage() != nullptr;
    if (wasOnStage) {
        // Sent while the child is still on the stage, as listeners expect.
        Event e(Event::REMOVED_FROM_STAGE);
        child->broadcast(e);
    }
    // Found again because REMOVED_FROM_STAGE listeners may have changed the list. If they already
    // removed the child, nothing is erased.
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) _children.erase(it);
    child->_parent.reset();
    return child;
}

int DisplayObjectContainer::getChildIndex(const std::shared_ptr<DisplayObject>& child) const {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) throw Error("The supplied DisplayObject must be a child of the caller.");
    return static_cast<int>(it - _children.begin());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) throw Error("The supplied index is out of bounds.");
    return _children[index];
}

bool DisplayObjectContainer::contains(const std::shared_ptr<DisplayObject>& object) const {
    for (const DisplayObject* n = object.get(); n; ) {
        if (n == this) return true;
        auto p = n->_parent.lock();
        n = p.get();
    }
    return false;
}

void DisplayObjectContainer::broadcast(Event& event) {
    dispatchEvent(event);
    // Copy: listeners may change the children.
    auto children = _children;
    for (auto& c : children) c->broadcast(event);
}

void DisplayObjectContainer::render(const RenderContext& parentCtx) {
    if (!visible) return;
    RenderContext ctx = localContext(parentCtx);
    if (scrollRect) {
        // Clip to the scroll rectangle's box in window pixels (exact for
        // unrotated objects, the bounding box otherwise).
        double xs[4], ys[4];
        const Rectangle& r = *scrollRect;
        ctx.mapPoint(0, 0, xs[0], ys[0]);
        ctx.mapPoint(r.width, 0, xs[1], ys[1]);
        ctx.mapPoint(0, r.height, xs[2], ys[2]);
        ctx.mapPoint(r.width, r.height, xs[3], ys[3]);
        // An unscaled object at (20,30) with scrollRect {5,5,100,50} gets clip {20,30,100,50}. It
        // is then shifted by (-5,-5), so local (5,5) draws at (20,30).
        int x0 = (int)std::floor(*std::min_element(xs, xs + 4)), y0 = (int)std::floor(*std::min_element(ys, ys + 4));
        int x1 = (int)std::ceil(*std::max_element(xs, xs + 4)), y1 = (int)std::ceil(*std::max_element(ys, ys + 4));
        RenderContext::Clip clip{x0, y0, x1 - x0, y1 - y0};
        if (ctx.clip) {
            int cx0 = std::max(clip.x, ctx.clip->x), cy0 = std::max(clip.y, ctx.clip->y);
            int cx1 = std::min(clip.x + clip.w, ctx.clip->x + ctx.clip->w);
            int cy1 = std::min(clip.y + clip.h, ctx.clip->y + ctx.clip->h);
            // Intersected with the clip inherited from above; two boxes that do not overlap give a
            // zero-size clip.
            clip = {cx0, cy0, std::max(0, cx1 - cx0), std::max(0, cy1 - cy0)};
        }
        ctx.clip = clip;
        ctx = ctx.then(-r.x, -r.y, 0, 1, 1);
    }
    if (ctx.renderer) {
        // Set before renderSelf so the container's own drawing is clipped too.
        if (ctx.clip) {
            SDL_Rect rc{ctx.clip->x, ctx.clip->y, ctx.clip->w, ctx.clip->h};
            SDL_RenderSetClipRect(ctx.renderer, &rc);
        } else {
            SDL_RenderSetClipRect(ctx.renderer, nullptr);
        }
    }
    renderSelf(ctx);
    auto children = _children;
    for (auto& c : children) c->render(ctx);
    // Restores the parent's clip, which the children's draws may have replaced. This happens only
    // when this container set its own clip.
    if (ctx.renderer && scrollRect) {
        if (parentCtx.clip) {
            SDL_Rect rc{parentCtx.clip->x, parentCtx.clip->y, parentCtx.clip->w, parentCtx.clip->h};
            SDL_RenderSetClipRect(ctx.renderer, &rc);
        } else {
            SDL_RenderSetClipRect(ctx.renderer, nullptr);
        }
    }
}

} // namespace platform
