#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "gx/GxBasic.h"
#include "gx/GxRef.h"
#include "gx/util/GxFields.h"
#include "platform/sound/SoundTransform.h"

namespace platform {
class Sound;
class SoundChannel;
} // namespace platform

namespace gx {

class NumTween;

class GxObject;

// What a sound can be loaded from: nothing, a decoded platform sound, or an
// asset id looked up in the platform's asset library.
using SoundSource = std::variant<std::monostate, Ref<platform::Sound>, std::string>;

// One engine sound: the platform sound data, the channel of the current play
// and a transform, under the engine's volume chain (own volume x fade x
// distance falloff x master volume x mute), with looping, pause and resume,
// fades, a completion callback and peak levels.
//
// States: Not existing (after construction, reset, destroy, kill, or the end of
// an auto-destroy play), Ready (loaded, no channel), Playing (a channel,
// active), Paused (no channel, time holds the position).
class GxSound : public GxBasic, public GxFields {
public:
    // volume and pan by name go through their setters; playing is read-only.
    const GxPropertyTable& fieldTable() const override;

protected:
    GX_MADE_BY_MAKE;
    GxSound();

public:
    void postConstruct();

    double x = 0;
    double y = 0;
    bool persist = false;
    std::string name;    // the TITLE tag of a streamed or byte-loaded sound
    std::string artist;  // the ARTIST tag
    double amplitude = 0;
    double amplitudeLeft = 0;
    double amplitudeRight = 0;
    bool autoDestroy = false;
    std::function<void()> onComplete;
    double time = 0;  // play position in milliseconds

    void destroy() override;
    void kill() override;
    void update() override;

    virtual void reset();
    virtual Ref<GxSound> loadEmbedded(const SoundSource& source, bool looped = false, bool autoDestroy = false,
                                      std::function<void()> onComplete = nullptr);
    // A local Ogg file (no network). A file that cannot be read or decoded
    // leaves the sound without data and is reported on standard error.
    virtual Ref<GxSound> loadStream(const std::string& url, bool looped = false, bool autoDestroy = false,
                                    std::function<void()> onComplete = nullptr);
    // Ogg bytes; damaged bytes raise an error naming the problem.
    virtual Ref<GxSound> loadByteArray(const std::vector<uint8_t>& bytes, bool looped = false,
                                       bool autoDestroy = false, std::function<void()> onComplete = nullptr);
    virtual Ref<GxSound> proximity(double x, double y, const Ref<GxObject>& target, double radius, bool pan = true);
    virtual Ref<GxSound> play(bool forceRestart = false);
    virtual Ref<GxSound> resume();
    virtual Ref<GxSound> pause();
    virtual Ref<GxSound> stop();
    virtual Ref<GxSound> fadeOut(double duration = 1, double to = 0);
    virtual Ref<GxSound> fadeIn(double duration = 1, double from = 0, double to = 1);
    virtual void volumeTween(double value);
    virtual double getActualVolume() const;
    virtual void setPosition(double x = 0, double y = 0);
    virtual void updateTransform();
    virtual void startSound(double position);
    virtual void stopped();
    virtual void cleanup(bool destroySound, bool resetPosition = true, bool resetFading = true);
    virtual void gotID3();
    virtual void onFocus();
    virtual void onFocusLost();
    virtual bool get_playing() const;
    virtual double get_volume() const;
    virtual double set_volume(double volume);
    virtual double get_pan() const;
    virtual double set_pan(double pan);

    bool playing() const { return get_playing(); }
    double volume() const { return get_volume(); }
    double pan() const { return get_pan(); }

    // A fade is running (the tween manager advances it once per step).
    bool fading() const;

    // Read-only views for tests and the debugger.
    const Ref<platform::Sound>& soundData() const { return _sound; }
    const Ref<platform::SoundChannel>& channel() const { return _channel; }
    std::optional<platform::SoundTransform> transform() const { return _transform; }
    bool paused() const { return _paused; }
    bool looped() const { return _looped; }

protected:
    Ref<GxSound> self();
    // The settings every load ends with, once the sound data is in place.
    Ref<GxSound> loaded(bool looped, bool autoDestroyFlag, std::function<void()> complete);
    // A fade is a number tween on the own volume, linear in game time; the
    // last step sets the end value exactly. The sound keeps its fade so that
    // a new fade replaces it and a stop, reset or destroy ends it: it must
    // never drive the volume of whatever this object is reused for.
    void startFade(double from, double to, double duration);

    Ref<platform::Sound> _sound;
    Ref<platform::SoundChannel> _channel;
    std::optional<platform::SoundTransform> _transform;
    bool _paused = false;
    double _volume = 1;
    double _volumeAdjust = 1;
    bool _looped = false;
    Ref<GxObject> _target;
    double _radius = 0;
    bool _proximityPan = false;
    bool _alreadyPaused = false;
    Ref<NumTween> _fade;
    void endFade();
};

} // namespace gx
