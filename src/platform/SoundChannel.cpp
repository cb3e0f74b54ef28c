/*
 * Tracks one playing sound: its PCM, the current and loop-start frames, plays left, the sanitized
 * transform and the last peak levels. Getters and setters run under the owning mixer's mutex
 * through GUARD, because mixing reads and changes the same fields; without a mixer, no lock is
 * taken. stop also removes the channel from the mixer's active list. mixInto adds the channel's
 * samples, scaled by volume and pan, onto a float buffer and reports when the last play has ended.
 */
#include "platform/SoundChannel.h"

#include <algorithm>
#include <cmath>

#include "platform/Sound.h"
#include "platform/SoundMixer.h"

namespace platform {

SoundChannel::SoundChannel(std::weak_ptr<SoundMixer> mixer, std::shared_ptr<const SoundPcm> pcm,
                           int64_t startFrame, int64_t plays, const SoundTransform& t)
    : _mixer(std::move(mixer)), _pcm(std::move(pcm)), _startFrame(startFrame), _frame(startFrame),
      _playsLeft(plays), _transform(t.sanitized()) {}

// The mixer's mutex is private; SoundChannel is its friend.
#define GUARD(body)                                                          \
    auto mixer_ = lockedMixer();                                             \
    std::unique_lock<std::mutex> lock_;                                      \
    if (mixer_) lock_ = std::unique_lock<std::mutex>(mixer_->_mutex);        \
    body

double SoundChannel::position() const {
    // Converts frames to milliseconds at the mixer rate, so frame 22050 is 500 ms.
    GUARD(return static_cast<double>(_frame) * 1000.0 / SoundMixer::RATE;)
}

double SoundChannel::leftPeak() const { GUARD(return _leftPeak;) }
double SoundChannel::rightPeak() const { GUARD(return _rightPeak;) }
SoundTransform SoundChannel::soundTransform() const { GUARD(return _transform;) }
bool SoundChannel::isStopped() const { GUARD(return _stopped;) }

void SoundChannel::setSoundTransform(const SoundTransform& t) {
    GUARD(_transform = t.sanitized();)
}

void SoundChannel::stop() {
    // keep is declared before GUARD's lock, so it is destroyed after the lock is released. If this
    // removal drops the channel's last shared owner, the channel is destroyed outside the mixer's
    // mutex.
    std::shared_ptr<SoundChannel> keep;  // released after the lock, on this thread
    GUARD(
        _stopped = true;
        if (mixer_) {
            auto& a = mixer_->_active;
            for (auto it = a.begin(); it != a.end(); ++it) {
                // Only the first matching entry is removed.
                if (it->get() == this) { keep = std::move(*it); a.erase(it); break; }
            }
        })
}

#undef GUARD

bool SoundChannel::mixInto(float* out, int frames) {
    // Each side's gain is volume times a pan factor capped at 1, so pan 0.5 at volume 1 gives left
    // 0.5 and right 1. Dividing by 32768 maps 16-bit samples to about [-1, 1].
    const double gl = _transform.volume * std::min(1.0, 1.0 - _transform.pan);
    const double gr = _transform.volume * std::min(1.0, 1.0 + _transform.pan);
    const float fl = static_cast<float>(gl / 32768.0);
    const float fr = static_cast<float>(gr / 32768.0);
    const int16_t* src = _pcm->samples.data();
    const int64_t total = _pcm->frames();
    float peakL = 0, peakR = 0;
    int done = 0;
    bool produced = false;
    while (done < frames) {
        if (_frame >= total) {
            // An empty loop (start at or past the end) ends the play at once.
            _ended = true;
            break;
        }
        // Copies up to the end of the sound or of the request, whichever comes first. Samples are
        // added onto out, so other channels' samples stay in it.
        const int take = static_cast<int>(std::min<int64_t>(total - _frame, frames - done));
        const int16_t* s = src + 2 * _frame;
        float* o = out + 2 * done;
        for (int i = 0; i < take; ++i) {
            const float l = s[2 * i] * fl;
            const float r = s[2 * i + 1] * fr;
            o[2 * i] += l;
            o[2 * i + 1] += r;
            peakL = std::max(peakL, std::fabs(l));
            peakR = std::max(peakR, std::fabs(r));
        }
        produced = true;
        done += take;
        _frame += take;
        if (_frame >= total) {
            // plays counts total plays, so 2 means one return to _startFrame. A start at or past
            // the end never loops, because looping there would produce nothing.
            if (--_playsLeft > 0 && _startFrame < total) {
                _frame = _startFrame;
            } else {
                _ended = true;
                break;
            }
        }
    }
    // Peaks change only when this call produced samples or ended, so a zero-frame call keeps the
    // last values. Each is capped at 1.
    if (produced || _ended) {
        _leftPeak = std::min(1.0f, peakL);
        _rightPeak = std::min(1.0f, peakR);
    }
    // Returns true once the last play has finished, or when there was nothing to play.
    return _ended;
}

} // namespace platform
