#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <atomic>
#include <vector>

#include "platform/sound/SoundTransform.h"

namespace platform {

class SoundChannel;
struct SoundPcm;
class SoundStream;

// Our own mixer: every playing channel is summed into 44100 Hz stereo float.
// The audio thread (an SDL audio device, or a paced fallback thread when no
// device opens) only mixes; channels that reach their end are queued and their
// completion is delivered on the main thread by dispatchCompletions().
// Tests can make a mixer without a device and pull samples with mix().
// The sum goes through a limiter, so the output never reaches full scale
// however many channels play. A burst of one effect cannot bury the rest (nor
// the music): one decoded sound may start only a few times within a short
// window, and the copies of it that play at once share the loudness of a few.
class SoundMixer : public std::enable_shared_from_this<SoundMixer> {
public:
    static constexpr int RATE = 44100;
    // The longest sound streamed (30 minutes), so that a damaged or hostile
    // header cannot make us count without bound. Sounds decoded whole have a
    // shorter bound of their own (Sound::MAX_WHOLE_MS).
    static constexpr int64_t MAX_FRAMES = int64_t(RATE) * 60 * 30;
    // A length in words as errors name a bound: "30 minutes", "1 minute",
    // "5 seconds" (whole units, rounded down).
    static std::string durationText(int64_t frames);
    static constexpr int MAX_CHANNELS = 32;
    // The limiter's ceiling (-1 dBFS) and how fast it lets go after a peak.
    static constexpr float LIMIT = 0.891f;
    static constexpr double LIMIT_RELEASE_MS = 80;
    // At most this many plays of one decoded sound start within the window
    // (measured in mixed audio, so it holds however steps and buffers fall).
    // A play stopped by its owner (a pause, a restart) no longer counts: it
    // was replaced, not joined.
    static constexpr int MAX_STARTS_PER_WINDOW = 4;
    static constexpr int START_WINDOW_FRAMES = RATE / 10;  // 100 ms
    // Copies of one decoded sound that play at once share a loudness: while
    // n of them play, each plays at sqrt(CROWD_FREE / n) of its volume (1 up
    // to CROWD_FREE copies), so that any number of them, unrelated in phase as
    // the shots of many weapons are, sums to the loudness of CROWD_FREE. A
    // copy's gain glides to a new share by at most 1 per CROWD_GLIDE_MS, so
    // copies that join or end never click.
    static constexpr int CROWD_FREE = 1;
    static constexpr double CROWD_GLIDE_MS = 5;
    static double crowdGain(int copies);

    // A mixer with no device: nothing mixes until mix() is called or
    // openDevice() succeeds.
    static std::shared_ptr<SoundMixer> create();
    // The game's mixer. It opens its device on the first play unless
    // setAutoOpen(false) was called before.
    static std::shared_ptr<SoundMixer> shared();

    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    // Opens an SDL audio device that pulls from this mixer. When no device can
    // be opened, a paced thread mixes in real time instead, so channels still
    // progress and complete. Returns true when the SDL device opened.
    bool openDevice();
    // Closes the device (or the paced thread); with auto-open on, the next
    // play opens one again.
    void closeDevice();
    bool hasDevice() const { return _device != 0; }
    bool isRunning() const { return _device != 0 || _fallback.joinable(); }
    void setAutoOpen(bool on) { _autoOpen = on; }

    // Mixes the next frames of every playing channel into out (interleaved
    // left/right, 2 * frames floats, overwritten). Thread-safe.
    void mix(float* out, int frames);

    // Main thread: calls the completion handler of every channel that ended
    // since the last call (unless it was stopped meanwhile). Returns how many
    // handlers ran.
    int dispatchCompletions();

    int playingCount() const;
    void stopAll();

    // Used by Sound::play: a new channel, or null when MAX_CHANNELS play or
    // the sound already started MAX_STARTS_PER_WINDOW times in the window.
    std::shared_ptr<SoundChannel> start(const std::shared_ptr<const SoundPcm>& pcm, double startMs,
                                        int loops, const SoundTransform& transform);
    // A streamed sound: decoded from startMs on while it plays. Not counted
    // against the window (music restarts on purpose).
    std::shared_ptr<SoundChannel> start(const std::shared_ptr<const SoundStream>& stream, double startMs,
                                        int loops, const SoundTransform& transform);

private:
    friend class SoundChannel;
    SoundMixer() = default;
    void ensureRunning();
    void mixLocked(float* out, int frames);
    void setCrowdGainsLocked();
    void limitLocked(float* out, int frames);
    bool admitStartLocked(const std::shared_ptr<const SoundPcm>& pcm);
    void forgetStartLocked(const std::shared_ptr<SoundChannel>& channel);
    void fallbackLoop();

    mutable std::mutex _mutex;
    std::vector<std::shared_ptr<SoundChannel>> _active;
    std::vector<std::shared_ptr<SoundChannel>> _ended;
    struct Start {
        // Weak, not a pointer: a new sound may reuse a freed one's address.
        std::weak_ptr<const SoundPcm> pcm;
        std::weak_ptr<SoundChannel> channel;
        int64_t at;
    };
    std::vector<Start> _recentStarts;
    int64_t _mixedFrames = 0;
    double _limitGain = 1;
    uint32_t _device = 0;
    bool _autoOpen = false;
    bool _openTried = false;
    std::thread _fallback;
    std::atomic<bool> _fallbackQuit{false};
};

} // namespace platform
