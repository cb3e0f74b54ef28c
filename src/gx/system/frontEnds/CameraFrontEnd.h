/*
 * Declares the owner of the camera list, whose virtual methods add, remove and reset cameras,
 * apply flash, fade and shake to every camera, and run the per-frame update, lock, render and
 * unlock passes.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "gx/GxCamera.h"
#include "platform/graphics/Rectangle.h"

namespace gx {

// The list of cameras that draw the game, and the per-frame camera passes.
class CameraFrontEnd {
public:
    using Callback = std::function<void()>;

    CameraFrontEnd();
    virtual ~CameraFrontEnd() = default;

    // Cameras in draw order. Each camera's ID is its index here, and add and remove keep it that
    // way.
    std::vector<Ref<GxCamera>> list;
    bool useBufferLocking = false;

    virtual Ref<GxCamera> add(const Ref<GxCamera>& NewCamera);
    // Another name for add, with the same result.
    Ref<GxCamera> add_gx_GxCamera(const Ref<GxCamera>& NewCamera) { return add(NewCamera); }
    // Destroys the camera after removing it, unless Destroy is false.
    virtual void remove(const Ref<GxCamera>& Camera, bool Destroy = true);
    virtual void reset(const Ref<GxCamera>& NewCamera = nullptr);
    virtual void flash(uint32_t Color = 0xFFFFFFFFu, double Duration = 1, Callback OnComplete = nullptr,
                       bool Force = false);
    virtual void fade(uint32_t Color = 0xFF000000u, double Duration = 1, bool FadeIn = false,
                      Callback OnComplete = nullptr, bool Force = false);
    // Unlike flash and fade, shake forces by default, so it restarts even while a shake is
    // running.
    virtual void shake(double Intensity = 0.05, double Duration = 0.5, Callback OnComplete = nullptr,
                       bool Force = true, int32_t Direction = 0);
    virtual void lock();
    virtual void render();
    virtual void unlock();
    virtual void update();
    virtual uint32_t get_bgColor() const;
    virtual uint32_t set_bgColor(uint32_t Color);

private:
    platform::Rectangle _cameraRect;
};

} // namespace gx
