#include "gx/ui/_GxTypedButton/GxButtonEvent.h"

#include "gx/system/GxSound.h"

namespace gx {

GxButtonEvent::GxButtonEvent(std::function<void()> Callback, Ref<GxSound> Sound)
    : callback(std::move(Callback)), sound(std::move(Sound)) {}

void GxButtonEvent::destroy() {
    callback = nullptr;
    if (sound) sound->destroy();
    sound = nullptr;
}

void GxButtonEvent::fire() {
    // Hold our own copies: the callback may destroy this event.
    auto cb = callback;
    if (cb) cb();
    auto s = sound;
    if (s) s->play(true);
}

} // namespace gx
