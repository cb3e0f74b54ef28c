#pragma once
#include <cstdint>
#include <vector>

#include "gx/GxCamera.h"

namespace gx {

// Placeholder of the camera front end; the full class replaces this file.
class CameraFrontEnd {
public:
    CameraFrontEnd() { GxCamera::defaultCameras = &list; }
    std::vector<Ref<GxCamera>> list;

    void reset(const Ref<GxCamera>& newCamera = nullptr) { list.clear(); }
    uint32_t get_bgColor() const { return list.empty() ? 0xff000000u : list.front()->bgColor; }
    uint32_t set_bgColor(uint32_t color) {
        for (auto& c : list) c->bgColor = color;
        return color;
    }
};

} // namespace gx
