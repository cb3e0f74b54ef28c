/*
 * Implements the display-list node's tree walks: finding the stage, bubbling to the parent, and
 * composing transforms for drawing and for point conversion. Parents are reached through weak
 * references, and each one is locked and held while the walk moves on.
 */
#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

namespace platform {

std::shared_ptr<Stage> DisplayObject::stage() const {
    // Walk up to the root; only a stage is its own stage.
    const DisplayObject* node = this;
    std::shared_ptr<DisplayObjectContainer> keep;
    while (true) {
        if (auto s = dynamic_cast<const Stage*>(node))
            return std::const_pointer_cast<Stage>(std::static_pointer_cast<const Stage>(s->shared_from_this()));
        keep = node->_parent.lock();
        if (!keep) return nullptr;
        node = keep.get();
    }
}

EventDispatcher* DisplayObject::bubbleParent() const { return _parent.lock().get(); }

void DisplayObject::broadcast(Event& event) { dispatchEvent(event); }

RenderContext DisplayObject::localContext(const RenderContext& parentCtx) const {
    RenderContext ctx = parentCtx.then(x, y, rotation, scaleX, scaleY);
    // Alpha multiplies down the tree, so 0.5 under 0.5 draws at 0.25.
    ctx.alpha = parentCtx.alpha * alpha;
    return ctx;
}

void DisplayObject::localToGlobal(double lx, double ly, double& gx, double& gy) const {
    RenderContext ctx;
    // Compose from the root down.
    std::vector<const DisplayObject*> chain;
    for (const DisplayObject* n = this; n; ) {
        chain.push_back(n);
        auto p = n->_parent.lock();
        n = p.get();
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const DisplayObject* n = *it;
        // The stage's own transform is not applied. Each other node's scrollRect offset follows
        // its transform, as in container rendering.
        if (dynamic_cast<const Stage*>(n)) continue;
        ctx = ctx.then(n->x, n->y, n->rotation, n->scaleX, n->scaleY);
        if (n->scrollRect) ctx = ctx.then(-n->scrollRect->x, -n->scrollRect->y, 0, 1, 1);
    }
    ctx.mapPoint(lx, ly, gx, gy);
}

void DisplayObject::globalToLocal(double gx, double gy, double& lx, double& ly) const {
    // Invert the 2x3 matrix found by mapping the unit points.
    double ox, oy, ax, ay, bx, by;
    localToGlobal(0, 0, ox, oy);
    localToGlobal(1, 0, ax, ay);
    localToGlobal(0, 1, bx, by);
    double a = ax - ox, b = ay - oy, c = bx - ox, d = by - oy;
    double det = a * d - b * c;
    // With one object at x=10 and scaleX=2, a=2, d=1 and det=2, so global (14,5) maps to local
    // (2,5). A zero scale gives det 0 and the point (0,0).
    if (det == 0) { lx = 0; ly = 0; return; }
    double px = gx - ox, py = gy - oy;
    lx = (d * px - c * py) / det;
    ly = (-b * px + a * py) / det;
}

void DisplayObject::render(const RenderContext& ctx) {
    if (!visible) return;
    renderSelf(localContext(ctx));
}

} // namespace platform
