/*
 * Builds and runs one overlap query as a quad tree. load lists the objects of one or two sets
 * through add, which unfolds groups and sprite groups and sends each usable object down from the
 * root by addObject. A node keeps the objects that cover it, or all it gets when it cannot split,
 * and hands the others to the quadrants they touch, taking those from the pool. execute then tests
 * the objects listed together in each node with swept hulls and calls the callbacks. destroy
 * returns the tree and its cells to the pools.
 */
#include "gx/system/GxQuadTree.h"

#include <cmath>

#include "gx/GxError.h"
#include "gx/GxObject.h"
#include "gx/group/GxGroupBase.h"
#include "gx/system/GxCollisionType.h"
#include "gx/system/GxList.h"
#include "gx/util/GxNumber.h"
#include "gx/util/GxPoint.h"

namespace gx {

// A new node goes through the same reset as a recycled one, so both start alike.
GxQuadTree::GxQuadTree(double X, double Y, double Width, double Height, GxQuadTree* Parent)
    : GxRect(X, Y, Width, Height) {
    reset(X, Y, Width, Height, Parent);
}

GxQuadTree* GxQuadTree::recycle(double X, double Y, double Width, double Height, GxQuadTree* Parent) {
    if (!_cachedTreesHead) return new GxQuadTree(X, Y, Width, Height, Parent);
    GxQuadTree* node = _cachedTreesHead;
    // next is the pool link; it is cleared so a node in use is not chained to the pool.
    _cachedTreesHead = node->next;
    --_NUM_CACHED_QUAD_TREES;
    node->next = nullptr;
    node->reset(X, Y, Width, Height, Parent);
    return node;
}

void GxQuadTree::clearCache() {
    while (_cachedTreesHead) {
        GxQuadTree* node = _cachedTreesHead;
        _cachedTreesHead = node->next;
        node->next = nullptr;
        delete node;
    }
    _NUM_CACHED_QUAD_TREES = 0;
}

namespace {
// Each list starts as one empty cell. The first object fills it, and each later object gets a
// fresh cell linked after the tail, so an empty list is a head whose object is null. Three appends
// give [o1]->[o2]->[o3] with the tail on the last cell.
void appendTo(GxList*& tail, const Ref<GxObject>& object) {
    if (tail->object) {
        GxList* cell = GxList::recycle();
        tail->next = cell;
        tail = cell;
    }
    tail->object = object;
}
} // namespace

void GxQuadTree::reset(double X, double Y, double Width, double Height, GxQuadTree* Parent) {
    exists = true;
    set(X, Y, Width, Height);
    // Fresh empty head cells; a recycled node's old cells went back to the pool in destroy.
    _headA = _tailA = GxList::recycle();
    _headB = _tailB = GxList::recycle();

    // A child copies every object its parent already lists, in order. Those objects covered the
    // parent, so they cover the child as well and must be tested there.
    if (Parent) {
        if (Parent->_headA->object)
            for (GxList* c = Parent->_headA; c && c->object; c = c->next) appendTo(_tailA, c->object);
        if (Parent->_headB->object)
            for (GxList* c = Parent->_headB; c && c->object; c = c->next) appendTo(_tailB, c->object);
    } else {
        // Fewer than one division is one; nodes under one unit never split.
        // Without these limits an object edge that never falls on a node
        // line would split the nodes along it down to nothing.
        const double d = divisions < 1 ? 1 : divisions;
        // _min is class-wide: only the root sets it, and every node of the query reads it.
        // Example: a 640 x 480 root with divisions 6 gives floor(1120 / 12) = 93.
        _min = toInt32(std::floor((width + height) / (2 * d)));
        if (_min < 1) _min = 1;
    }
    // A node whose size is not a finite positive number never subdivides:
    // halving it would never reach the limit.
    bool sized = std::isfinite(width) && std::isfinite(height) && (width > 0 || height > 0);
    // With _min 93, a 640 x 480 root splits to 320 x 240, then 160 x 120, then 80 x 60. At 80 x 60
    // neither side exceeds 93, so those nodes only list objects.
    _canSubdivide = sized && (width > _min || height > _min);

    // Quadrants are created lazily by passTo, only when an object reaches them.
    _northWestTree = _northEastTree = _southEastTree = _southWestTree = nullptr;

    // The edges and midpoints are cached so addObject compares plain numbers.
    _leftEdge = x;
    _rightEdge = x + width;
    _halfWidth = width * 0.5;
    _midpointX = _leftEdge + _halfWidth;
    _topEdge = y;
    _bottomEdge = y + height;
    _halfHeight = height * 0.5;
    _midpointY = _topEdge + _halfHeight;
}

void GxQuadTree::destroy() {
    // A node already in the pool is left alone, so it is never pushed twice.
    if (!exists) return;
    if (_headA) _headA->destroy();
    if (_headB) _headB->destroy();
    _headA = _tailA = _headB = _tailB = nullptr;
    // Each child returns its own cells and subtree first, so the whole tree below this node goes
    // back to the pool.
    for (GxQuadTree** child : {&_northWestTree, &_northEastTree, &_southWestTree, &_southEastTree}) {
        if (*child) (*child)->destroy();
        *child = nullptr;
    }
    // The class-wide object and callbacks are dropped, so the pool keeps no object or captured
    // state between queries.
    _object.reset();
    _processingCallback = nullptr;
    _notifyCallback = nullptr;
    exists = false;
    next = _cachedTreesHead;
    _cachedTreesHead = this;
    ++_NUM_CACHED_QUAD_TREES;
}

void GxQuadTree::load(const Ref<GxBasic>& ObjectOrGroup1, const Ref<GxBasic>& ObjectOrGroup2,
                      NotifyCallback NotifyCallback, ProcessCallback ProcessCallback) {
    // The first set always fills the A list. With a second set, execute tests A against B; without
    // one, it tests A against itself.
    add(ObjectOrGroup1, A_LIST);
    if (ObjectOrGroup2) {
        add(ObjectOrGroup2, B_LIST);
        _useBothLists = true;
    } else {
        _useBothLists = false;
    }
    _notifyCallback = std::move(NotifyCallback);
    _processingCallback = std::move(ProcessCallback);
}

namespace {
// The member slots of a set: a group, or the inner group of a sprite group.
struct MemberSlots {
    // Exactly one of group and spriteGroup is set when isSet is true, and count and at read
    // through that one.
    const GxGroupBase* group = nullptr;
    const IGxMemberSlots* spriteGroup = nullptr;
    bool isSet() const { return group || spriteGroup; }
    int32_t count() const { return group ? group->slotCount() : spriteGroup->memberSlotCount(); }
    Ref<GxBasic> at(int32_t i) const { return group ? group->slotAt(i) : spriteGroup->memberSlot(i); }
};

// A sprite group counts as a set only when it reports member slots. Any other object, or a failed
// cast, gives an empty result, so the object is listed on its own.
MemberSlots slotsOf(const GxBasic* object) {
    MemberSlots s;
    if (!object) return s;
    if (object->collisionType == GxCollisionType::GROUP) {
        s.group = dynamic_cast<const GxGroupBase*>(object);
    } else if (object->collisionType == GxCollisionType::SPRITEGROUP) {
        auto* slots = dynamic_cast<const IGxMemberSlots*>(object);
        if (slots && slots->hasMemberSlots()) s.spriteGroup = slots;
    }
    return s;
}
} // namespace

void GxQuadTree::add(const Ref<GxBasic>& ObjectOrGroup, int32_t list) {
    if (!ObjectOrGroup) return;
    // _list is class-wide and tells addToList which list to fill, so it is set before any member
    // of this set is sent down.
    _list = list;
    MemberSlots slots = slotsOf(ObjectOrGroup.get());
    if (!slots.isSet()) {
        addSingle(ObjectOrGroup);
        return;
    }
    const int32_t n = slots.count();
    for (int32_t i = 0; i < n; ++i) {
        Ref<GxBasic> member = slots.at(i);
        // Empty slots and members that do not exist are skipped; nested sets are unfolded into the
        // same list.
        if (!member || !member->exists()) continue;
        if (slotsOf(member.get()).isSet()) add(member, list);
        else addSingle(member);
    }
}

void GxQuadTree::addSingle(const Ref<GxBasic>& member) {
    auto* raw = dynamic_cast<GxObject*>(member.get());
    // Every member that is not a set must be a GxObject, or the query throws.
    if (!raw) throw Error("Invalid Cast");
    if (!raw->exists() || raw->allowCollisions == GxObject::NONE) return;
    double left = raw->x, top = raw->y;
    double right = left + raw->get_width(), bottom = top + raw->get_height();
    // Not-a-number rectangles fit nowhere; they are left out of the query.
    if (std::isnan(left) || std::isnan(top) || std::isnan(right) || std::isnan(bottom)) return;
    // _object keeps member's ownership while pointing at its GxObject part. The edges are stored
    // class-wide for addObject.
    _object = Ref<GxObject>(member, raw);
    _objectLeftEdge = left;
    _objectTopEdge = top;
    _objectRightEdge = right;
    _objectBottomEdge = bottom;
    addObject();
}

// The quadrant is created on first use with half this node's size and this node as parent, so it
// inherits this node's lists. The current object is then sent down into it.
void GxQuadTree::passTo(GxQuadTree*& child, double X, double Y) {
    if (!child) child = recycle(X, Y, _halfWidth, _halfHeight, this);
    child->addObject();
}

void GxQuadTree::addObject() {
    const double OL = _objectLeftEdge, OR = _objectRightEdge, OT = _objectTopEdge, OB = _objectBottomEdge;
    // An object covering the whole node, or any object at a node that cannot split, is listed
    // here.
    if (!_canSubdivide || (_leftEdge >= OL && _rightEdge <= OR && _topEdge >= OT && _bottomEdge <= OB)) {
        addToList();
        return;
    }
    // An object strictly inside one quadrant goes to that quadrant alone. The tests are strict, so
    // one touching a midline falls through to the tests below.
    if (OL > _leftEdge && OR < _midpointX) {
        if (OT > _topEdge && OB < _midpointY) {
            passTo(_northWestTree, _leftEdge, _topEdge);
            return;
        }
        if (OT > _midpointY && OB < _bottomEdge) {
            passTo(_southWestTree, _leftEdge, _midpointY);
            return;
        }
    }
    if (OL > _midpointX && OR < _rightEdge) {
        if (OT > _topEdge && OB < _midpointY) {
            passTo(_northEastTree, _midpointX, _topEdge);
            return;
        }
        if (OT > _midpointY && OB < _bottomEdge) {
            passTo(_southEastTree, _midpointX, _midpointY);
            return;
        }
    }
    // A straddling object goes to every quadrant it overlaps. In a 0..100 node, the box 40..60 by
    // 10..20 passes the north-west and north-east tests and fails the southern two, since its
    // bottom edge of 20 is not below the midline at 50.
    if (OR > _leftEdge && OL < _midpointX && OB > _topEdge && OT < _midpointY)
        passTo(_northWestTree, _leftEdge, _topEdge);
    if (OR > _midpointX && OL < _rightEdge && OB > _topEdge && OT < _midpointY)
        passTo(_northEastTree, _midpointX, _topEdge);
    if (OR > _midpointX && OL < _rightEdge && OB > _midpointY && OT < _bottomEdge)
        passTo(_southEastTree, _midpointX, _midpointY);
    if (OR > _leftEdge && OL < _midpointX && OB > _midpointY && OT < _bottomEdge)
        passTo(_southWestTree, _leftEdge, _midpointY);
}

// A covering object is appended here and to the same list of every existing descendant, since it
// covers each of them. Quadrants created later get it by copying their parent's list in reset.
void GxQuadTree::addToList() {
    if (_list == A_LIST) appendTo(_tailA, _object);
    else appendTo(_tailB, _object);
    if (!_canSubdivide) return;
    for (GxQuadTree* child : {_northWestTree, _northEastTree, _southEastTree, _southWestTree})
        if (child) child->addToList();
}

bool GxQuadTree::execute() {
    bool overlapProcessed = false;
    // An empty A list here says nothing of the children, which may still list objects, so they are
    // run anyway.
    if (_headA->object) {
        for (GxList* cell = _headA; cell; cell = cell->next) {
            _object = cell->object;
            // With one set, each A object is tested against the cells after it, so each pair in a
            // node is tried once. With two sets, it is tested against the whole B list.
            _iterator = _useBothLists ? _headB : cell->next;
            if (_object && _object->exists() && _object->allowCollisions > 0 && _iterator && _iterator->object &&
                overlapNode())
                overlapProcessed = true;
        }
    }
    // The result is true if any node in the subtree processed a pair.
    for (GxQuadTree* child : {_northWestTree, _northEastTree, _southEastTree, _southWestTree})
        if (child && child->execute()) overlapProcessed = true;
    return overlapProcessed;
}

bool GxQuadTree::overlapNode() {
    GxObject& o = *_object;
    double ow = o.get_width(), oh = o.get_height();
    // A hull spans the last and current positions, so a fast mover is not missed between steps.
    // For example, x 10, last x 4 and width 8 give a hull from 4 of width 14.
    _objectHullX = o.x < o.last->x ? o.x : o.last->x;
    _objectHullY = o.y < o.last->y ? o.y : o.last->y;
    _objectHullWidth = ow + std::fabs(o.x - o.last->x);
    _objectHullHeight = oh + std::fabs(o.y - o.last->y);

    bool overlapProcessed = false;
    while (_iterator) {
        const Ref<GxObject>& checkObject = _iterator->object;
        // The iterator moves on before any callback runs.
        _iterator = _iterator->next;
        // The object itself, empty cells and objects that do not exist or do not collide are
        // skipped.
        if (!checkObject || checkObject == _object || !checkObject->exists() || checkObject->allowCollisions <= 0)
            continue;
        GxObject& c = *checkObject;
        _checkObjectHullX = c.x < c.last->x ? c.x : c.last->x;
        _checkObjectHullY = c.y < c.last->y ? c.y : c.last->y;
        _checkObjectHullWidth = c.get_width() + std::fabs(c.x - c.last->x);
        _checkObjectHullHeight = c.get_height() + std::fabs(c.y - c.last->y);
        if (_objectHullX + _objectHullWidth > _checkObjectHullX &&
            _objectHullX < _checkObjectHullX + _checkObjectHullWidth &&
            _objectHullY + _objectHullHeight > _checkObjectHullY &&
            _objectHullY < _checkObjectHullY + _checkObjectHullHeight) {
            // Copies: a callback may change the lists' objects.
            Ref<GxObject> first = _object, second = checkObject;
            // Without a process callback every hull overlap counts as processed. Otherwise only
            // pairs it accepts count, and only those are notified.
            if (!_processingCallback || _processingCallback(first, second)) {
                overlapProcessed = true;
                if (_notifyCallback) _notifyCallback(first, second);
            }
        }
    }
    return overlapProcessed;
}

} // namespace gx
