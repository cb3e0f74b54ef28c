#include "gx/plugin/PathManager.h"

#include "gx/util/GxPath.h"

namespace gx {

void PathManager::add(const Ref<GxPath>& path) { _paths.push_back(path); }

void PathManager::remove(const Ref<GxPath>& path, bool) {
    for (size_t i = 0; i < _paths.size(); ++i) {
        if (_paths[i] == path) {
            _paths[i] = _paths.back();
            _paths.pop_back();
            return;
        }
    }
}

void PathManager::clear() {
    for (const auto& p : _paths) p->_inManager = false;
    _paths.clear();
}

void PathManager::onStateSwitch() { clear(); }

void PathManager::destroy() {
    clear();
    GxPlugin::destroy();
}

void PathManager::update() {
    for (size_t i = 0; i < _paths.size();) {
        Ref<GxPath> path = _paths[i];
        ++i;
        if (path->active) path->update();
    }
}

} // namespace gx
