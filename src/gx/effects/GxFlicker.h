#pragma once
#include <functional>
#include <unordered_map>

#include "gx/GxRef.h"
#include "gx/interfaces/IGxDestroyable.h"
#include "gx/util/GxPool.h"

namespace gx {

class GxObject;
class GxTimer;

// Makes an object blink: toggles its visibility at a fixed interval for a
// duration, then leaves it visible or hidden as asked. At most one flicker
// runs per object; finished flickers go back to a pool.
class GxFlicker : public IGxDestroyable, public std::enable_shared_from_this<GxFlicker> {
public:
    using Callback = std::function<void(const Ref<GxFlicker>&)>;

    // Starts a flicker on the object. One already running goes on unchanged
    // unless forceRestart, which stops it first (leaving the object visible).
    // An interval of 0 or less becomes the length of the current step.
    static Ref<GxFlicker> flicker(const Ref<GxObject>& object, double duration = 1, double interval = 0.04,
                                  bool endVisibility = true, bool forceRestart = true,
                                  Callback completionCallback = nullptr, Callback progressCallback = nullptr);
    static bool isFlickering(const Ref<GxObject>& object);
    // Ends the object's flicker with the object visible; no completion call.
    static void stopFlickering(const Ref<GxObject>& object);

    Ref<GxObject> object;
    bool endVisibility = true;
    Ref<GxTimer> timer;
    Callback completionCallback;
    Callback progressCallback;
    double duration = 0;
    double interval = 0;

    void destroy() override;
    virtual void start(const Ref<GxObject>& object, double duration, double interval, bool endVisibility,
                       Callback completionCallback, Callback progressCallback);
    virtual void stop();
    virtual void release();
    // One toggle; the timer calls it at the end of every interval.
    virtual void flickerProgress(const Ref<GxTimer>& timer);

    static int32_t pooled() { return pool().length(); }

private:
    struct Token {};

public:
    explicit GxFlicker(Token) {}

private:
    static GxPool<GxFlicker>& pool();
    static std::unordered_map<const GxObject*, Ref<GxFlicker>>& boundObjects();
    // The running flicker of the object, or null. A flicker whose timer was
    // dropped without ending (a state switch clears every timer) is released
    // here instead of holding its object for ever.
    static Ref<GxFlicker> bound(const Ref<GxObject>& object);
};

} // namespace gx
