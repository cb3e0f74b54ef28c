#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <atomic>
#include <vector>

#include "platform/SoundTransform.h"

namespace platform {

class SoundChannel;
struct SoundPcm;

// Our own mixer: every playing channel is summed into 44100 Hz stereo float.
// The audio thread (an SDL audio device, or a paced fallback thread when no
// device opens) only mixes; channels that reach their end are queued and their
// completion is delivered on the main thread by dispatchCompletions().
// Tests can make a mixer without a device and pull samples with mix().
class SoundMixer : public std::enable_shared_from_this<SoundMixer> {
public:
    static constexpr int RATE = 44100;
    static constexpr int MAX_CHANNELS = 32;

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

    // Used by Sound::play: a new channel, or null when MAX_CHANNELS play.
    std::shared_ptr<SoundChannel> start(const std::shared_ptr<const SoundPcm>& pcm, double startMs,
                                        int loops, const SoundTransform& transform);

private:
    friend class SoundChannel;
    SoundMixer() = default;
    void ensureRunning();
    void mixLocked(float* out, int frames);
    void fallbackLoop();

    mutable std::mutex _mutex;
    std::vector<std::shared_ptr<SoundChannel>> _active;
    std::vector<std::shared_ptr<SoundChannel>> _ended;
    uint32_t _device = 0;
    bool _autoOpen = false;
    bool _openTried = false;
    std::thread _fallback;
    std::atomic<bool> _fallbackQuit{false};
};

} // namespace platform
