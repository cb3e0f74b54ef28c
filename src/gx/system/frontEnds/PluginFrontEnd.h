#pragma once
#include <vector>

#include "gx/GxRef.h"
#include "gx/plugin/GxPlugin.h"
#include "gx/util/GxClass.h"

namespace gx {

// Plugins live outside any state: updated and drawn every frame, told about
// state switches and resizes. One plugin per class name.
class PluginFrontEnd {
public:
    // Makes and registers the path, timer and tween managers, in that order.
    PluginFrontEnd();

    std::vector<Ref<GxPlugin>> list;

    // Answers the given plugin, registered or not.
    template <class T>
    Ref<T> add(const Ref<T>& plugin) {
        if (!plugin || holdsSameClass(list, *plugin)) return plugin;
        list.push_back(plugin);
        return plugin;
    }

    // The first plugin that is an instance of T (subclasses count).
    template <class T>
    Ref<T> get() const {
        for (const auto& p : list) {
            if (auto t = std::dynamic_pointer_cast<T>(p)) return t;
        }
        return nullptr;
    }

    template <class T>
    Ref<T> remove(const Ref<T>& plugin) {
        for (size_t i = list.size(); i-- > 0;) {
            if (list[i] == plugin) {
                list.erase(list.begin() + static_cast<long>(i));
                break;
            }
        }
        return plugin;
    }

    // Takes out every instance of T; true when at least one was taken out.
    template <class T>
    bool removeType() {
        bool removed = false;
        for (size_t i = list.size(); i-- > 0;) {
            if (std::dynamic_pointer_cast<T>(list[i])) {
                list.erase(list.begin() + static_cast<long>(i));
                removed = true;
            }
        }
        return removed;
    }

    void update();
    void draw();
    void onStateSwitch();
    void onResize(int width, int height);
};

} // namespace gx
