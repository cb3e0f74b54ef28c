#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "gx/GxRef.h"
#include "gx/util/GxRect.h"

namespace gx {

class GxBasic;
class GxList;
class GxObject;

// The broad phase of the global overlap and collide tests. One query spreads
// the objects of one or two sets over a tree of nodes covering the world
// bounds and tests only objects listed in the same node, with the swept
// rectangles (hulls) of their last step. Nodes and list cells are pooled and
// the working state of a query is class-wide, so one query runs at a time.
class GxQuadTree final : public GxRect {
public:
    using NotifyCallback = std::function<void(const Ref<GxObject>&, const Ref<GxObject>&)>;
    using ProcessCallback = std::function<bool(const Ref<GxObject>&, const Ref<GxObject>&)>;

    static constexpr int32_t A_LIST = 0;
    static constexpr int32_t B_LIST = 1;

    GxQuadTree(double X, double Y, double Width, double Height, GxQuadTree* Parent = nullptr);
    ~GxQuadTree() override = default;

    bool exists = false;
    GxQuadTree* next = nullptr;

    static inline int32_t divisions = 0;

    // A node from the pool reset to the rectangle, or a new one. The pool owns
    // nodes between queries; destroy() gives a node back.
    static GxQuadTree* recycle(double X, double Y, double Width, double Height, GxQuadTree* Parent = nullptr);
    static void clearCache();

    // Returns the node, its list cells and its whole subtree to the pools.
    void destroy() override;
    void reset(double X, double Y, double Width, double Height, GxQuadTree* Parent = nullptr);
    void load(const Ref<GxBasic>& ObjectOrGroup1, const Ref<GxBasic>& ObjectOrGroup2 = nullptr,
              NotifyCallback NotifyCallback = nullptr, ProcessCallback ProcessCallback = nullptr);
    void add(const Ref<GxBasic>& ObjectOrGroup, int32_t list);
    void addObject();
    void addToList();
    bool execute();
    bool overlapNode();

    // The pool and the subdivision limit as they stand, for checks.
    static int32_t pooledCount() { return _NUM_CACHED_QUAD_TREES; }
    static GxQuadTree* pooledHead() { return _cachedTreesHead; }
    static int32_t minSize() { return _min; }
    std::array<GxQuadTree*, 4> children() const {
        return {_northWestTree, _northEastTree, _southEastTree, _southWestTree};
    }

private:
    bool _canSubdivide = false;
    GxList* _headA = nullptr;
    GxList* _tailA = nullptr;
    GxList* _headB = nullptr;
    GxList* _tailB = nullptr;
    GxQuadTree* _northWestTree = nullptr;
    GxQuadTree* _northEastTree = nullptr;
    GxQuadTree* _southEastTree = nullptr;
    GxQuadTree* _southWestTree = nullptr;
    double _leftEdge = 0, _rightEdge = 0, _topEdge = 0, _bottomEdge = 0;
    double _halfWidth = 0, _halfHeight = 0;
    double _midpointX = 0, _midpointY = 0;

    static inline int32_t _min = 0;
    static inline Ref<GxObject> _object;
    static inline double _objectLeftEdge = 0, _objectTopEdge = 0, _objectRightEdge = 0, _objectBottomEdge = 0;
    static inline int32_t _list = A_LIST;
    static inline bool _useBothLists = false;
    static inline ProcessCallback _processingCallback;
    static inline NotifyCallback _notifyCallback;
    static inline GxList* _iterator = nullptr;
    static inline double _objectHullX = 0, _objectHullY = 0, _objectHullWidth = 0, _objectHullHeight = 0;
    static inline double _checkObjectHullX = 0, _checkObjectHullY = 0, _checkObjectHullWidth = 0,
                         _checkObjectHullHeight = 0;
    static inline int32_t _NUM_CACHED_QUAD_TREES = 0;
    static inline GxQuadTree* _cachedTreesHead = nullptr;

    // Lists _object when it may take part: it exists, collides on some side
    // and has a rectangle that is a number.
    void addSingle(const Ref<GxBasic>& member);
    void passTo(GxQuadTree*& child, double X, double Y);
};

} // namespace gx
