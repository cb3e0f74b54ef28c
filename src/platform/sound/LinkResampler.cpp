#include "platform/sound/LinkResampler.h"

#include "platform/sound/OggMemory.h"
#include "platform/sound/SoundMixer.h"

namespace platform {

int64_t LinkResampler::outputFrames(int64_t frames, int rate) {
    if (frames <= 0 || rate <= 0) return 0;
    if (rate == SoundMixer::RATE) return frames;
    return (frames * SoundMixer::RATE + rate / 2) / rate;
}

int64_t LinkResampler::sourceFrames(int64_t frames, int rate) {
    if (frames <= 0 || rate <= 0) return 0;
    return (frames * rate + SoundMixer::RATE - 1) / SoundMixer::RATE;
}

int64_t LinkResampler::sourceFrameOf(int64_t frame, int rate) {
    return frame <= 0 ? 0 : frame * rate / SoundMixer::RATE;
}

void LinkResampler::begin(int rate, int64_t first) {
    _rate = rate;
    _next = first < 0 ? 0 : first;
    _source = sourceFrameOf(_next, rate);
    _hasLast = false;
}

long LinkResampler::push(const float* const* pcm, int channels, long frames, std::vector<int16_t>& out) {
    static_assert(KEPT > MAX_RATE / (2 * SoundMixer::RATE) + 1, "the frames an output frame held back needs");
    if (_rate <= 0 || frames <= 0) return 0;
    const float* left = pcm[0];
    const float* right = channels > 1 ? pcm[1] : pcm[0];
    const int64_t first = _source;
    const int64_t end = _source + frames;
    long made = 0;
    if (_rate == SoundMixer::RATE) {
        // At the mixer's rate samples go straight to 16 bits.
        out.reserve(out.size() + 2 * static_cast<size_t>(frames));
        for (long i = 0; i < frames; ++i) {
            out.push_back(ogg::toSample(left[i]));
            out.push_back(ogg::toSample(right[i]));
        }
        made = frames;
    } else {
        // Frame `at` of the source: one kept from the pushes before, or one of these.
        auto sample = [&](int64_t at, int c) {
            if (at < first) return _kept[at % KEPT][c];
            return (c == 0 ? left : right)[at - first];
        };
        // Above the mixer's rate the frames that fit in the source can be
        // one more than its length gives: those wait for more source or go.
        const int64_t limit = outputFrames(end, _rate);
        for (; _next + made < limit; ++made) {
            const int64_t pos = (_next + made) * _rate;
            const int64_t a = pos / SoundMixer::RATE;
            const int64_t rem = pos % SoundMixer::RATE;
            // The frame after a is needed unless the output falls on a itself.
            if (a >= end || (rem != 0 && a + 1 >= end)) break;
            if (rem == 0) {
                out.push_back(ogg::toSample(sample(a, 0)));
                out.push_back(ogg::toSample(sample(a, 1)));
                continue;
            }
            const float t = static_cast<float>(rem) / static_cast<float>(SoundMixer::RATE);
            for (int c = 0; c < 2; ++c) out.push_back(ogg::toSample(sample(a, c) * (1 - t) + sample(a + 1, c) * t));
        }
    }
    for (long i = frames > KEPT ? frames - KEPT : 0; i < frames; ++i) {
        _kept[(first + i) % KEPT][0] = left[i];
        _kept[(first + i) % KEPT][1] = right[i];
    }
    _hasLast = true;
    _source = end;
    _next += made;
    return made;
}

long LinkResampler::finish(std::vector<int16_t>& out) {
    long made = 0;
    if (_rate > 0 && _hasLast) {
        // Frames past the last one pushed (or owed by rounding) hold that frame.
        const int64_t owed = outputFrames(_source, _rate) - _next;
        const float* last = _kept[(_source - 1) % KEPT];
        for (; made < owed; ++made) {
            out.push_back(ogg::toSample(last[0]));
            out.push_back(ogg::toSample(last[1]));
        }
        _next += made;
    }
    _rate = 0;
    _hasLast = false;
    return made;
}

} // namespace platform
