#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "gx/GxRef.h"
#include "gx/interfaces/IGxDestroyable.h"

namespace gx {

class GxObject;
class GxPoint;
class PathManager;
class GxPath;

using GxPointList = std::vector<Ref<GxPoint>>;
using PathCallback = std::function<void(const Ref<GxPath>&)>;

// Steers one object along a list of nodes at a constant speed by setting its
// velocity once per step; the object's own motion moves it. Owns its nodes.
class GxPath : public virtual IGxDestroyable, public std::enable_shared_from_this<GxPath> {
public:
    static inline Ref<PathManager> manager;

    static constexpr int32_t FORWARD = 0x000000;
    static constexpr int32_t BACKWARD = 0x000001;
    static constexpr int32_t LOOP_FORWARD = 0x000010;
    static constexpr int32_t LOOP_BACKWARD = 0x000100;
    static constexpr int32_t YOYO = 0x001000;
    static constexpr int32_t HORIZONTAL_ONLY = 0x010000;
    static constexpr int32_t VERTICAL_ONLY = 0x100000;

    GxPath() = default;
    ~GxPath() override = default;

    // A path made with an object starts at once (start() needs the path to be
    // owned already, as it hands itself to the manager).
    static Ref<GxPath> create(const Ref<GxObject>& object, const Ref<GxPointList>& nodes, double speed = 100,
                              int32_t mode = FORWARD, bool autoRotate = false);

    Ref<GxPointList> nodes;
    Ref<GxObject> object;
    double speed = 0;
    double angle = 0;
    bool autoCenter = true;
    bool active = true;
    PathCallback onComplete;
    bool finished = false;

    virtual Ref<GxPath> reset();
    virtual Ref<GxPath> start(const Ref<GxObject>& object, const Ref<GxPointList>& nodes, double speed = 100,
                              int32_t mode = FORWARD, bool autoRotate = false);
    virtual Ref<GxPath> restart();
    virtual void setNode(int32_t nodeIndex);
    virtual void update();
    virtual Ref<GxPoint> advancePath(bool snap = true);
    virtual void cancel();
    void destroy() override;

    virtual Ref<GxPath> add(double x, double y);
    virtual Ref<GxPath> addAt(double x, double y, int32_t index);
    virtual Ref<GxPath> addPoint(const Ref<GxPoint>& node, bool asReference = false);
    virtual Ref<GxPath> addPointAt(const Ref<GxPoint>& node, int32_t index, bool asReference = false);
    virtual Ref<GxPoint> remove(const Ref<GxPoint>& node);
    virtual Ref<GxPoint> removeAt(int32_t index);
    virtual Ref<GxPoint> head();
    virtual Ref<GxPoint> tail();

    int32_t nodeIndex() const { return _nodeIndex; }
    int32_t mode() const { return _mode; }
    bool inManager() const { return _inManager; }

    // The engine's fast sine for r in [-pi, pi].
    static double fastSine(double r);
    // Bearing from (0, 0) to (dx, dy): 0 up, 90 right, 180 down, -90 left.
    static double bearing(double dx, double dy);

private:
    friend class PathManager;
    int32_t _nodeIndex = 0;
    int32_t _mode = FORWARD;
    int32_t _inc = 1;
    bool _autoRotate = false;
    bool _inManager = false;

    void computeCenter(double& cx, double& cy) const;
    Ref<GxPoint> nodeAt(int32_t index) const;
    int32_t nodeCount() const { return nodes ? static_cast<int32_t>(nodes->size()) : 0; }
    void insertAt(const Ref<GxPoint>& node, int32_t index);
};

} // namespace gx
