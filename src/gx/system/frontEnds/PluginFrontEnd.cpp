/*
 * Builds the plugin list with the path, timer and tween managers, each also stored in its class's
 * static manager slot, then forwards update, draw, state switches and resizes to the listed
 * plugins in list order. Null and non-existing entries are skipped on every pass; update also
 * skips inactive plugins and draw skips invisible ones.
 */
#include "gx/system/frontEnds/PluginFrontEnd.h"

#include "gx/plugin/PathManager.h"
#include "gx/plugin/TimerManager.h"
#include "gx/plugin/TweenManager.h"
#include "gx/tweens/GxTween.h"
#include "gx/util/GxPath.h"
#include "gx/util/GxTimer.h"

namespace gx {

PluginFrontEnd::PluginFrontEnd() {
    GxPath::manager = make<PathManager>();
    add(GxPath::manager);
    GxTimer::manager = make<TimerManager>();
    add(GxTimer::manager);
    GxTween::manager = make<TweenManager>();
    add(GxTween::manager);
}

void PluginFrontEnd::update() {
    // The loop reads list.size() on each pass, so a plugin appended during the walk is reached in
    // the same pass.
    for (size_t i = 0; i < list.size(); ++i) {
        Ref<GxPlugin> p = list[i];
        if (p && p->exists() && p->active()) p->update();
    }
}

void PluginFrontEnd::draw() {
    for (size_t i = 0; i < list.size(); ++i) {
        Ref<GxPlugin> p = list[i];
        if (p && p->exists() && p->visible()) p->draw();
    }
}

void PluginFrontEnd::onStateSwitch() {
    for (size_t i = 0; i < list.size(); ++i) {
        Ref<GxPlugin> p = list[i];
        if (p && p->exists()) p->onStateSwitch();
    }
}

void PluginFrontEnd::onResize(int width, int height) {
    for (size_t i = 0; i < list.size(); ++i) {
        Ref<GxPlugin> p = list[i];
        if (p && p->exists()) p->onResize(width, height);
    }
}

} // namespace gx
