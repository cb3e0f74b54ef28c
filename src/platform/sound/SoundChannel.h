#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/sound/SoundTransform.h"

namespace platform {

class SoundMixer;
struct SoundPcm;
class SoundStream;
class SoundStreamReader;

// One play of a sound. Every loop plays from the start offset to the end of
// the sound; position() is the place within the current loop, in milliseconds
// from the beginning of the sound.
class SoundChannel {
public:
    double position() const;
    double leftPeak() const;   // 0..1, peak of this channel's last mixed output
    double rightPeak() const;

    SoundTransform soundTransform() const;
    // Takes effect from the next mixed buffer; NaN becomes 0 (see SoundTransform).
    void setSoundTransform(const SoundTransform& t);

    // Stops the play; no completion is delivered after a stop.
    void stop();
    bool isStopped() const;

    // The "soundComplete" handler: called once, on the main thread, after the
    // last loop ended. Setting an empty function removes it.
    void setOnComplete(std::function<void()> handler) { _onComplete = std::move(handler); }

    // Internal: made by SoundMixer::start.
    SoundChannel(std::weak_ptr<SoundMixer> mixer, std::shared_ptr<const SoundPcm> pcm, int64_t startFrame,
                 int64_t plays, const SoundTransform& t);
    // A streamed play: the reader is made by the caller, positioned at startFrame.
    SoundChannel(std::weak_ptr<SoundMixer> mixer, std::unique_ptr<SoundStreamReader> reader, int64_t frames,
                 int64_t startFrame, int64_t plays, const SoundTransform& t);
    ~SoundChannel();

private:
    friend class SoundMixer;
    // Mixes up to frames frames into out; returns true when the last loop ended.
    bool mixInto(float* out, int frames);
    std::shared_ptr<SoundMixer> lockedMixer() const { return _mixer.lock(); }

    std::weak_ptr<SoundMixer> _mixer;
    std::shared_ptr<const SoundPcm> _pcm;
    std::unique_ptr<SoundStreamReader> _reader;  // streamed plays only
    int64_t _total;
    // Guarded by the mixer's mutex while the mixer lives.
    int64_t _startFrame;
    int64_t _frame;
    int64_t _playsLeft;
    SoundTransform _transform;
    // The share of loudness among copies of its sound (see SoundMixer): where
    // it stands and where it glides to; below 0 before the first mix, which
    // starts at the target.
    double _crowdGain = -1;
    double _crowdTarget = 1;
    double _leftPeak = 0, _rightPeak = 0;
    bool _stopped = false;
    bool _ended = false;
    // Main thread only.
    std::function<void()> _onComplete;
};

} // namespace platform
