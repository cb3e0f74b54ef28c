#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/events/EventDispatcher.h"

namespace gx {

// The stage listeners of one input device. Each listener holds the device
// weakly and only reacts to its own event class, so an event can never reach
// a device that is gone; removeAll unregisters them.
class GxStageListeners {
public:
    // The platform's stage, or none before the window exists.
    static std::shared_ptr<platform::Stage> currentStage();

    template <class Device, class EventT>
    void add(const std::string& type, const std::shared_ptr<Device>& device, void (Device::*handler)(const EventT&)) {
        if (!_stage) _stage = currentStage();
        if (!_stage) return;
        std::weak_ptr<Device> weak = device;
        auto id = _stage->addEventListener(type, [weak, handler](platform::Event& e) {
            auto self = weak.lock();
            auto* ev = dynamic_cast<EventT*>(&e);
            if (self && ev) ((*self).*handler)(*ev);
        });
        _ids.emplace_back(type, id);
    }

    void removeAll() {
        if (_stage) {
            for (const auto& [type, id] : _ids) _stage->removeEventListener(type, id);
        }
        _ids.clear();
        _stage = nullptr;
    }

    const std::shared_ptr<platform::Stage>& stage() const { return _stage; }

private:
    std::shared_ptr<platform::Stage> _stage;
    std::vector<std::pair<std::string, platform::ListenerId>> _ids;
};

} // namespace gx
