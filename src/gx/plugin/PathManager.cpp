/*
 * Keeps the running paths in a list walked once per step through ManagerWalk, calling update on
 * each active path. A path's update may add or remove paths while the walk runs, and clear resets
 * the walk bounds along with the list.
 */
#include "gx/plugin/PathManager.h"

#include "gx/plugin/ManagerWalk.h"
#include "gx/util/GxPath.h"

namespace gx {

void PathManager::add(const Ref<GxPath>& path) { _paths.push_back(path); }

void PathManager::remove(const Ref<GxPath>& path, bool) {
    for (size_t i = 0; i < _paths.size(); ++i) {
        if (_paths[i] == path) {
            ManagerWalk::remove(_paths, i, _next, _end);
            return;
        }
    }
}

void PathManager::clear() {
    for (const auto& p : _paths) p->_inManager = false;
    _paths.clear();
    _next = _end = 0;
}

void PathManager::onStateSwitch() { clear(); }

void PathManager::destroy() {
    clear();
    GxPlugin::destroy();
}

void PathManager::update() {
    ManagerWalk walk(_next, _end, _paths.size());
    while (_next < _end) {
        // The local copy keeps the path alive for its update even if that update removes it from
        // the list.
        Ref<GxPath> path = _paths[_next++];
        if (path->active) path->update();
    }
}

} // namespace gx
