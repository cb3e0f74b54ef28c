#pragma once
#include <vector>

#include "gx/GxRef.h"
#include "gx/plugin/GxPlugin.h"

namespace gx {

class GxPath;

// Holds the running paths and advances each once per step; forgets them all
// at a state switch. It never destroys a path.
class PathManager : public GxPlugin {
public:
    void add(const Ref<GxPath>& path);
    // The last path takes the removed one's slot (see ManagerWalk for a
    // removal during update).
    void remove(const Ref<GxPath>& path, bool returnInPool = true);
    void clear();

    void update() override;
    void onStateSwitch() override;
    void destroy() override;

    const std::vector<Ref<GxPath>>& paths() const { return _paths; }

private:
    std::vector<Ref<GxPath>> _paths;
    // The bounds of the walk in update (see ManagerWalk).
    size_t _next = 0;
    size_t _end = 0;
};

} // namespace gx
