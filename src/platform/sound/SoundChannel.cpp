/*
 * Keeps one play of a sound: its position, remaining plays, transform, peaks and crowd gain. The
 * mixer calls mixInto under its mutex to add the play into its float buffer. Decoded plays read
 * samples straight from the shared SoundPcm, and streamed plays fetch them from their own
 * SoundStreamReader. The public getters and setters take the same mutex through GUARD while the
 * mixer lives, so they never race a mix. stop also takes the channel out of the mixer's active
 * list and its record of recent starts.
 */
#include "platform/sound/SoundChannel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/sound/Sound.h"
#include "platform/sound/SoundMixer.h"
#include "platform/sound/SoundStream.h"

namespace platform {

SoundChannel::SoundChannel(std::weak_ptr<SoundMixer> mixer, std::shared_ptr<const SoundPcm> pcm,
                           int64_t startFrame, int64_t plays, const SoundTransform& t)
    : _mixer(std::move(mixer)), _pcm(std::move(pcm)), _total(_pcm->frames()), _startFrame(startFrame),
      _frame(startFrame), _playsLeft(plays), _transform(t.sanitized()) {}

SoundChannel::SoundChannel(std::weak_ptr<SoundMixer> mixer, std::unique_ptr<SoundStreamReader> reader,
                           int64_t frames, int64_t startFrame, int64_t plays, const SoundTransform& t)
    : _mixer(std::move(mixer)), _reader(std::move(reader)), _total(frames), _startFrame(startFrame),
      _frame(startFrame), _playsLeft(plays), _transform(t.sanitized()) {}

SoundChannel::~SoundChannel() = default;

// The mixer's mutex is private; SoundChannel is its friend.
#define GUARD(body)                                                          \
    auto mixer_ = lockedMixer();                                             \
    std::unique_lock<std::mutex> lock_;                                      \
    if (mixer_) lock_ = std::unique_lock<std::mutex>(mixer_->_mutex);        \
    body

double SoundChannel::position() const {
    GUARD(return static_cast<double>(_frame) * 1000.0 / SoundMixer::RATE;)
}

double SoundChannel::leftPeak() const { GUARD(return _leftPeak;) }
double SoundChannel::rightPeak() const { GUARD(return _rightPeak;) }
SoundTransform SoundChannel::soundTransform() const { GUARD(return _transform;) }
bool SoundChannel::isStopped() const { GUARD(return _stopped;) }

void SoundChannel::setSoundTransform(const SoundTransform& t) {
    GUARD(_transform = t.sanitized();)
}

// keep is declared before GUARD's lock, so it is released after the unlock. Without it, the
// channel could be destroyed inside its own call while the mixer's mutex is held.
void SoundChannel::stop() {
    std::shared_ptr<SoundChannel> keep;  // released after the lock, on this thread
    GUARD(
        _stopped = true;
        if (mixer_) {
            auto& a = mixer_->_active;
            for (auto it = a.begin(); it != a.end(); ++it) {
                if (it->get() == this) { keep = std::move(*it); a.erase(it); break; }
            }
            // Dropping the start record stops this play from counting against its sound's start
            // limit.
            if (keep) mixer_->forgetStartLocked(keep);
        })
}

#undef GUARD

bool SoundChannel::mixInto(float* out, int frames) {
    // Pan takes gain from one side only. For example, pan 0.5 gives left volume × 0.5 and right
    // volume × 1. Dividing by 32768 maps 16-bit samples onto -1..1.
    const double gl = _transform.volume * std::min(1.0, 1.0 - _transform.pan);
    const double gr = _transform.volume * std::min(1.0, 1.0 + _transform.pan);
    const float fl = static_cast<float>(gl / 32768.0);
    const float fr = static_cast<float>(gr / 32768.0);
    // Gain change per frame, so a change of 1 takes CROWD_GLIDE_MS.
    static const double glide = 1000.0 / (SoundMixer::CROWD_GLIDE_MS * SoundMixer::RATE);
    if (_crowdGain < 0) _crowdGain = _crowdTarget;
    const int16_t* src = _pcm ? _pcm->samples.data() : nullptr;
    const int64_t total = _total;
    float peakL = 0, peakR = 0;
    int done = 0;
    bool produced = false;
    while (done < frames) {
        if (_frame >= total) {
            // An empty loop (start at or past the end) ends the play at once.
            _ended = true;
            break;
        }
        // Bounded by what is left of the sound and by the room left in out.
        int take = static_cast<int>(std::min<int64_t>(total - _frame, frames - done));
        const int16_t* s = nullptr;
        if (src) s = src + 2 * _frame;
        else take = _reader->fetch(_frame, take, &s);
        float* o = out + 2 * done;
        const int n = 2 * take;
        int i = 0;
        // While the crowd gain glides, frame by frame.
        for (; i < n && _crowdGain != _crowdTarget; i += 2) {
            const double d = _crowdTarget - _crowdGain;
            _crowdGain = std::fabs(d) <= glide ? _crowdTarget : _crowdGain + std::copysign(glide, d);
            const float g = static_cast<float>(_crowdGain);
            const float l = static_cast<float>(s[i]) * fl * g;
            const float r = static_cast<float>(s[i + 1]) * fr * g;
            o[i] += l;
            o[i + 1] += r;
            peakL = std::max(peakL, std::fabs(l));
            peakR = std::max(peakR, std::fabs(r));
        }
        // Then gains are constant, so the peak is the largest source
        // magnitude times the gain; integer maxima keep the loop vectorisable.
        // Fixed-size blocks let the compiler vectorise the inner loops. A
        // gain of 1 leaves the volume's gains exact.
        const float cl = fl * static_cast<float>(_crowdGain);
        const float cr = fr * static_cast<float>(_crowdGain);
        constexpr int BLOCK = 64;
        int maxL = 0, maxR = 0;
        // Whole blocks of 64 frames; the loop below mixes the remainder.
        for (; i + 2 * BLOCK <= n; i += 2 * BLOCK) {
            for (int k = 0; k < 2 * BLOCK; k += 2) {
                o[i + k] += static_cast<float>(s[i + k]) * cl;
                o[i + k + 1] += static_cast<float>(s[i + k + 1]) * cr;
                maxL = std::max(maxL, std::abs(static_cast<int>(s[i + k])));
                maxR = std::max(maxR, std::abs(static_cast<int>(s[i + k + 1])));
            }
        }
        for (; i < n; i += 2) {
            o[i] += static_cast<float>(s[i]) * cl;
            o[i + 1] += static_cast<float>(s[i + 1]) * cr;
            maxL = std::max(maxL, std::abs(static_cast<int>(s[i])));
            maxR = std::max(maxR, std::abs(static_cast<int>(s[i + 1])));
        }
        // Both loops used the same gains, so the loudest source sample times the gain is their
        // peak.
        peakL = std::max(peakL, static_cast<float>(maxL) * cl);
        peakR = std::max(peakR, static_cast<float>(maxR) * cr);
        produced = true;
        done += take;
        _frame += take;
        if (_frame >= total) {
            // With 3 plays, the first end leaves 2 and jumps back to _startFrame. A start at or
            // past the end finishes at once instead of looping empty.
            if (--_playsLeft > 0 && _startFrame < total) {
                _frame = _startFrame;
            } else {
                _ended = true;
                break;
            }
        }
    }
    // A call that mixed nothing and did not end keeps the previous peaks.
    if (produced || _ended) {
        _leftPeak = std::min(1.0f, peakL);
        _rightPeak = std::min(1.0f, peakR);
    }
    return _ended;
}

} // namespace platform
