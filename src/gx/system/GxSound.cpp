/*
 * Wraps one platform sound for the engine. The load methods fill `_sound` and end in `loaded()`,
 * which marks the object as existing. `play` and `resume` open a platform channel through
 * `startSound`, and `pause`, `stop` and the channel's completion callback close it again through
 * `cleanup`. `update` reads the channel position, works out a distance falloff and an optional pan
 * from a target, and pushes the combined volume into the transform through `updateTransform`.
 * Fades are number tweens that feed `set_volume`. They are held in `_fade` so that `cleanup`,
 * `reset` and `destroy` can cancel them.
 */
#include "gx/system/GxSound.h"
#include "platform/system/Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gx/GxG.h"
#include "gx/GxObject.h"
#include "gx/system/frontEnds/SoundFrontEnd.h"
#include "gx/tweens/misc/NumTween.h"
#include "platform/assets/Assets.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "platform/system/PlatformError.h"

namespace gx {

namespace {
// NaN or an infinite product must never reach the mixer.
double finiteOrZero(double v) { return std::isfinite(v) ? v : 0.0; }
} // namespace

// `_alreadyPaused` is set here and not in `reset`, so a focus-lost record survives a reload; the
// rest of the state comes from `reset` in `postConstruct`.
GxSound::GxSound() {
    _volumeAdjust = 1;
    _alreadyPaused = false;
}

// `reset` begins with `destroy`, so the object starts in the Not existing state with GxBasic's
// flags cleared as well.
void GxSound::postConstruct() { reset(); }

// The table is a function-local static, built once and shared by every instance. A write to
// "volume" by name therefore goes through `set_volume`, which clamps the value and pushes it to
// the channel.
const GxPropertyTable& GxSound::fieldTable() const {
    static const GxPropertyTable table = GxPropertyTable()
        .property<GxSound>("volume", &GxSound::get_volume, &GxSound::set_volume)
        .property<GxSound>("pan", &GxSound::get_pan, &GxSound::set_pan)
        .property<GxSound>("playing", &GxSound::get_playing)
        .member(&GxSound::x, "x")
        .member(&GxSound::y, "y")
        .member(&GxSound::persist, "persist")
        .member(&GxSound::autoDestroy, "autoDestroy")
        .member(&GxSound::time, "time")
        .member(&GxSound::amplitude, "amplitude")
        .member(&GxSound::amplitudeLeft, "amplitudeLeft")
        .member(&GxSound::amplitudeRight, "amplitudeRight");
    return table;
}

// `shared_from_this` needs the object to be owned by a `shared_ptr` already; `static_pointer_cast`
// does no runtime type check.
Ref<GxSound> GxSound::self() { return std::static_pointer_cast<GxSound>(shared_from_this()); }

// `GxSound::destroy` empties `_transform`, so the check below makes a fresh default transform and
// then zeroes its pan. A transform must exist before `updateTransform` or `startSound` can do
// anything.
void GxSound::reset() {
    destroy();
    x = 0;
    y = 0;
    time = 0;
    _volume = 1;
    _volumeAdjust = 1;
    _paused = false;
    _looped = false;
    _target = nullptr;
    _radius = 0;
    _proximityPan = false;
    set_visible(false);
    amplitude = 0;
    amplitudeLeft = 0;
    amplitudeRight = 0;
    autoDestroy = false;
    if (!_transform) _transform = platform::SoundTransform();
    _transform->pan = 0;
}

// The completion callback is detached before `stop`, so stopping here cannot run `stopped()` and
// the user's `onComplete` on an object being torn down. Clearing `_transform` makes
// `updateTransform` and `startSound` do nothing until `reset` rebuilds it.
void GxSound::destroy() {
    _transform.reset();
    set_exists(false);
    set_active(false);
    _target = nullptr;
    name.clear();
    artist.clear();
    if (_channel) {
        _channel->setOnComplete(nullptr);
        _channel->stop();
        _channel = nullptr;
    }
    _sound = nullptr;
    onComplete = nullptr;
    // A fade must never drive whatever this object is reused for.
    endFade();
    GxBasic::destroy();
}

// `cleanup(false)` stops any channel, zeroes `time` and ends the fade, but keeps the sound data
// and transform.
void GxSound::kill() {
    GxBasic::kill();
    cleanup(false);
}

// `updateTransform` runs before `set_exists`, so the current master volume and own volume are in
// the transform before the first play.
Ref<GxSound> GxSound::loaded(bool looped, bool autoDestroyFlag, std::function<void()> complete) {
    autoDestroy = autoDestroyFlag;
    _looped = looped;
    updateTransform();
    set_exists(true);
    onComplete = std::move(complete);
    return self();
}

Ref<GxSound> GxSound::loadEmbedded(const SoundSource& source, bool looped, bool autoDestroyFlag,
                                   std::function<void()> complete) {
    // `cleanup(true)` resets everything (channel, fade, target, autoDestroy, name) before the new
    // source is taken. An empty `SoundSource` leaves `_sound` null; `loaded` still marks the
    // object as existing, but the first `startSound` then finds no data and clears `exists` again.
    cleanup(true);
    if (auto sound = std::get_if<Ref<platform::Sound>>(&source)) {
        _sound = *sound;
    } else if (auto id = std::get_if<std::string>(&source)) {
        _sound = platform::Assets::getSound(*id);  // reports a missing id itself
    }
    return loaded(looped, autoDestroyFlag, std::move(complete));
}

Ref<GxSound> GxSound::loadStream(const std::string& url, bool looped, bool autoDestroyFlag,
                                 std::function<void()> complete) {
    cleanup(true);
    // Only `platform::Error` is caught and reported; `_sound` then stays null, and `gotID3`
    // returns early on null.
    try {
        _sound = platform::Sound::fromFile(url);
    } catch (const platform::Error& e) {
        platform::report("Sound", e.what());
    }
    gotID3();
    return loaded(looped, autoDestroyFlag, std::move(complete));
}

Ref<GxSound> GxSound::loadByteArray(const std::vector<uint8_t>& bytes, bool looped, bool autoDestroyFlag,
                                    std::function<void()> complete) {
    cleanup(true);
    // Nothing is caught here, so an error from `fromBytes` propagates, leaving the object in the
    // reset, not-existing state that `cleanup(true)` produced.
    _sound = platform::Sound::fromBytes(bytes);
    gotID3();
    return loaded(looped, autoDestroyFlag, std::move(complete));
}

// Only stores the values; they take effect on the next `update`, which also handles a radius of 0
// or less.
Ref<GxSound> GxSound::proximity(double px, double py, const Ref<GxObject>& target, double radius, bool pan) {
    x = px;
    y = py;
    _target = target;
    _radius = radius;
    _proximityPan = pan;
    return self();
}

Ref<GxSound> GxSound::play(bool forceRestart) {
    // A sound that was never loaded, or was disabled by a failed start, ignores play.
    if (!exists()) return self();
    if (forceRestart) {
        // A forced restart stops the channel and zeroes the position but keeps a running fade
        // (`resetFading` is false), so `fadeIn` followed by `play(true)` still fades. `_paused` is
        // now false, so the code below starts from 0.
        cleanup(false, true, false);
    } else if (_channel) {
        // Without force, a sound that already has a channel keeps playing where it is.
        return self();
    }
    if (_paused) resume();
    else startSound(0);
    return self();
}

Ref<GxSound> GxSound::resume() {
    // Only a paused sound resumes, from the position `pause` saved in `time`.
    if (_paused) startSound(time);
    return self();
}

Ref<GxSound> GxSound::pause() {
    if (!_channel) return self();
    // The position must be read before `cleanup` drops the channel. `cleanup(false, false, false)`
    // keeps `time` and `_paused`, and leaves a fade running on the volume while paused.
    time = _channel->position();
    _paused = true;
    cleanup(false, false, false);
    return self();
}

Ref<GxSound> GxSound::stop() {
    // With `autoDestroy`, this becomes `cleanup(true)`, which resets the object to Not existing;
    // otherwise the channel stops, `time` goes to 0 and the fade ends.
    cleanup(autoDestroy, true);
    return self();
}

Ref<GxSound> GxSound::fadeOut(double duration, double to) {
    // The fade starts from the own volume `_volume`, not from `getActualVolume()`.
    startFade(_volume, to, duration);
    return self();
}

Ref<GxSound> GxSound::fadeIn(double duration, double from, double to) {
    startFade(from, to, duration);
    return self();
}

void GxSound::startFade(double from, double to, double duration) {
    // Any earlier fade is cancelled first, so only one tween drives the volume. Each tween value
    // reaches `set_volume` through `volumeTween` and is clamped there.
    endFade();
    _fade = GxTween::num(from, to, duration, {}, weakCallback(this, &GxSound::volumeTween));
}

bool GxSound::fading() const { return _fade && _fade->active; }

void GxSound::endFade() {
    if (!_fade) return;
    // `_fade` is emptied before `cancel` runs, so anything `cancel` triggers sees no fade in
    // progress. A finished tween is simply dropped.
    Ref<NumTween> fade = std::move(_fade);
    _fade = nullptr;
    if (fade->active) fade->cancel();
}

void GxSound::volumeTween(double value) { set_volume(value); }

// Excludes the master volume and mute; for example, `_volume` 0.8 with a falloff of 0.5 gives 0.4.
double GxSound::getActualVolume() const { return _volume * _volumeAdjust; }

void GxSound::setPosition(double px, double py) {
    x = px;
    y = py;
}

void GxSound::updateTransform() {
    if (!_transform) return;  // destroyed: nothing to apply until loaded again
    const auto& fe = GxG::sound;
    // With no sound front end the master factor is 1, muted gives 0, and otherwise it is the front
    // end's volume. For example, master 0.5 × own 0.8 × falloff 0.5 stores 0.2.
    const double master = fe ? (fe->muted ? 0.0 : 1.0) * fe->volume : 1.0;
    _transform->volume = finiteOrZero(master * _volume * _volumeAdjust);
    // `set_pan` stores its argument unchecked, so the pan is made finite here before it reaches
    // the channel.
    _transform->pan = finiteOrZero(_transform->pan);
    // Without a channel, the transform is still kept up to date and is handed over by the next
    // `startSound`.
    if (_channel) _channel->setSoundTransform(*_transform);
}

void GxSound::startSound(double position) {
    // Only a looped sound started from 0 gets the 9999 count. A resume from mid-position plays
    // once; at its end `stopped()` restarts a looped sound from 0 through `play`.
    const int loops = (_looped && position == 0) ? 9999 : 0;
    _paused = false;
    time = position;
    // No data or no transform gives no channel.
    _channel = (_sound && _transform) ? _sound->play(time, loops, *_transform) : nullptr;
    if (_channel) {
        _channel->setOnComplete(weakCallback(this, &GxSound::stopped));
        set_active(true);
    } else {
        // No channel (every channel busy, or no sound data): the sound is
        // disabled until it is loaded again.
        set_exists(false);
        set_active(false);
    }
}

void GxSound::stopped() {
    // Holding `self()` keeps the object alive until the end of this method.
    auto keep = self();  // the callback may drop the last outside reference
    if (onComplete) {
        // The callback runs from a copy, so it may clear or replace `onComplete` (for example by
        // loading) without destroying the function while it runs.
        auto complete = onComplete;
        complete();
    }
    if (_looped) {
        // Keeps the fade but zeroes the position, so the `play()` below starts again from 0,
        // provided the object still exists.
        cleanup(false, true, false);
        play();
    } else {
        cleanup(autoDestroy);
    }
}

void GxSound::cleanup(bool destroySound, bool resetPosition, bool resetFading) {
    // `destroySound` means a full `reset`; the other two flags are ignored then.
    if (destroySound) {
        reset();
        return;
    }
    if (_channel) {
        // Detached before `stop`, so this deliberate stop does not run `stopped()` and
        // `onComplete`.
        _channel->setOnComplete(nullptr);
        _channel->stop();
        _channel = nullptr;
    }
    set_active(false);
    if (resetPosition) {
        time = 0;
        _paused = false;
    }
    if (resetFading) endFade();
}

void GxSound::gotID3() {
    // A null sound leaves `name` and `artist` as `destroy` cleared them.
    if (!_sound) return;
    name = _sound->id3().songName;
    artist = _sound->id3().artist;
}

void GxSound::onFocus() {
    // A sound the game had paused itself before focus was lost stays paused.
    if (!_alreadyPaused) resume();
}

void GxSound::onFocusLost() {
    // Records whether the game had paused the sound already. For example, a playing sound stores
    // false, is paused here, and `onFocus` resumes it.
    _alreadyPaused = _paused;
    pause();
}

void GxSound::update() {
    // Without a channel the falloff, pan and amplitudes keep their last values.
    if (!_channel) return;
    time = _channel->position();
    double factor = 1;
    if (_target) {
        const double tx = _target->x;
        const double ty = _target->y;
        const double dx = tx - x;
        const double dy = ty - y;
        const double distance = std::sqrt(dx * dx + dy * dy);
        if (_radius > 0) {
            // For example, a radius of 100 with the target 25 away gives a factor of 0.75. With
            // the sound at x 150 and the target at 100, the pan is 50/100 = 0.5: positive when the
            // sound lies right of the target.
            factor = 1 - std::clamp(distance / _radius, 0.0, 1.0);
            if (_proximityPan) _transform->pan = std::clamp((x - tx) / _radius, -1.0, 1.0);
        } else {
            // A radius of 0 (or less) is the limit: heard only at the target's
            // own position, fully to the side it lies on otherwise.
            factor = distance == 0 ? 1 : 0;
            if (_proximityPan) _transform->pan = x > tx ? 1 : (x < tx ? -1 : 0);
        }
        // Infinite or NaN target coordinates would make the factor NaN; it becomes 0 instead.
        factor = finiteOrZero(factor);
    }
    _volumeAdjust = factor;
    updateTransform();
    if (!_channel || !_transform) return;
    // Peaks are divided by the applied volume, so the amplitudes show the sound's own level. For
    // example, a left peak of 0.3 at volume 0.5 reads 0.6. A volume of 0 skips the division and
    // reports 0.
    if (_transform->volume > 0) {
        amplitudeLeft = _channel->leftPeak() / _transform->volume;
        amplitudeRight = _channel->rightPeak() / _transform->volume;
        amplitude = (amplitudeLeft + amplitudeRight) * 0.5;
    } else {
        amplitudeLeft = amplitudeRight = amplitude = 0;
    }
}

// A paused sound has no channel, so it counts as not playing.
bool GxSound::get_playing() const { return _channel != nullptr; }

double GxSound::get_volume() const { return _volume; }

// Stores the value clamped to 0..1 and answers the argument as given. NaN is
// stored as 0 so that it never reaches the volume chain.
double GxSound::set_volume(double volume) {
    // Infinities clamp to 0 or 1. For example, `set_volume(1.5)` stores 1 but answers 1.5.
    if (std::isnan(volume)) _volume = 0;
    else _volume = std::clamp(volume, 0.0, 1.0);
    updateTransform();
    return volume;
}

double GxSound::get_pan() const { return _transform ? _transform->pan : 0.0; }

double GxSound::set_pan(double pan) {
    // Not pushed to the channel here; it applies at the next `updateTransform` (from `update` or
    // `set_volume`) or the next `startSound`. Without a transform (after `destroy`) the value is
    // dropped.
    if (_transform) _transform->pan = pan;
    return pan;
}

} // namespace gx
