#include "platform/sound/SoundMixer.h"
#include "platform/system/Report.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundStream.h"

namespace platform {

std::shared_ptr<SoundMixer> SoundMixer::create() {
    return std::shared_ptr<SoundMixer>(new SoundMixer());
}

std::shared_ptr<SoundMixer> SoundMixer::shared() {
    static std::shared_ptr<SoundMixer> mixer = [] {
        auto m = create();
        m->_autoOpen = true;
        return m;
    }();
    return mixer;
}

SoundMixer::~SoundMixer() { closeDevice(); }

namespace {
void SDLCALL audioCallback(void* user, Uint8* stream, int len) {
    static_cast<SoundMixer*>(user)->mix(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}
} // namespace

bool SoundMixer::openDevice() {
    if (isRunning()) return hasDevice();
    _openTried = true;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        report("Sound", std::string("No audio (") + SDL_GetError() + "); mixing without output");
    } else {
        SDL_AudioSpec want{}, have{};
        want.freq = RATE;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = audioCallback;
        want.userdata = this;
        _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (_device != 0) {
            SDL_PauseAudioDevice(_device, 0);
            return true;
        }
        report("Sound", std::string("Cannot open an audio device (") + SDL_GetError() + "); mixing without output");
    }
    _fallbackQuit = false;
    _fallback = std::thread([this] { fallbackLoop(); });
    return false;
}

void SoundMixer::closeDevice() {
    if (_device != 0) {
        SDL_CloseAudioDevice(_device);
        _device = 0;
    }
    if (_fallback.joinable()) {
        _fallbackQuit = true;
        _fallback.join();
    }
    _openTried = false;  // a later play may open one again
}

// Without a device, channels still progress at the real-time rate.
void SoundMixer::fallbackLoop() {
    using clock = std::chrono::steady_clock;
    std::vector<float> scratch;
    const auto begin = clock::now();
    int64_t mixed = 0;
    while (!_fallbackQuit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const double secs = std::chrono::duration<double>(clock::now() - begin).count();
        const int64_t due = static_cast<int64_t>(secs * RATE) - mixed;
        if (due <= 0) continue;
        scratch.resize(static_cast<size_t>(2 * due));
        mix(scratch.data(), static_cast<int>(due));
        mixed += due;
    }
}

void SoundMixer::ensureRunning() {
    if (_autoOpen && !_openTried && !isRunning()) openDevice();
}

void SoundMixer::mix(float* out, int frames) {
    if (frames <= 0) return;
    std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
    std::lock_guard<std::mutex> lock(_mutex);
    mixLocked(out, frames);
}

std::string SoundMixer::durationText(int64_t frames) {
    const int64_t seconds = frames / RATE;
    const bool minutes = seconds >= 60 && seconds % 60 == 0;
    const int64_t n = minutes ? seconds / 60 : seconds;
    return std::to_string(n) + (minutes ? " minute" : " second") + (n == 1 ? "" : "s");
}

double SoundMixer::crowdGain(int copies) {
    return copies <= CROWD_FREE ? 1.0 : std::sqrt(static_cast<double>(CROWD_FREE) / copies);
}

// Streamed sounds are each their own; only copies of one decoded sound crowd.
void SoundMixer::setCrowdGainsLocked() {
    for (auto& ch : _active) {
        int copies = 0;
        if (ch->_pcm)
            for (const auto& other : _active) copies += other->_pcm == ch->_pcm;
        ch->_crowdTarget = crowdGain(copies);
    }
}

void SoundMixer::mixLocked(float* out, int frames) {
    setCrowdGainsLocked();
    for (size_t i = 0; i < _active.size();) {
        if (_active[i]->mixInto(out, frames)) {
            // Ended channels move to the queue; the main thread drops them, so
            // no channel (nor what its handler holds) is released here.
            _ended.push_back(std::move(_active[i]));
            _active.erase(_active.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    limitLocked(out, frames);
    _mixedFrames += frames;
}

// A peak limiter with an instant attack: the gain never exceeds LIMIT over the
// frame's larger side, so no sample passes the ceiling; afterwards the gain
// returns to 1 smoothly instead of pumping. Below the ceiling with the gain at
// rest, samples pass unchanged.
void SoundMixer::limitLocked(float* out, int frames) {
    // In double: a float gain near 1 would stop short of it.
    static const double release = 1.0 - std::exp(-1000.0 / (LIMIT_RELEASE_MS * RATE));
    double g = _limitGain;
    for (int i = 0; i < frames; ++i) {
        float& l = out[2 * i];
        float& r = out[2 * i + 1];
        if (!(l == l)) l = 0;  // NaN
        if (!(r == r)) r = 0;
        const float peak = std::max(std::fabs(l), std::fabs(r));
        if (g == 1.0 && peak <= LIMIT) continue;
        const double target = peak > LIMIT ? double(LIMIT) / peak : 1.0;
        if (target < g) g = target;
        else if (target - g < 1e-6) g = target;
        else g += (target - g) * release;
        // Rounded down in magnitude, so the product never passes the ceiling.
        l = static_cast<float>(l * g);
        r = static_cast<float>(r * g);
        if (std::fabs(l) > LIMIT) l = std::copysign(LIMIT, l);
        if (std::fabs(r) > LIMIT) r = std::copysign(LIMIT, r);
    }
    _limitGain = g;
}

bool SoundMixer::admitStartLocked(const std::shared_ptr<const SoundPcm>& pcm) {
    const int64_t since = _mixedFrames - START_WINDOW_FRAMES;
    int count = 0;
    size_t keep = 0;
    for (size_t i = 0; i < _recentStarts.size(); ++i) {
        const Start& s = _recentStarts[i];
        if (s.at <= since || s.pcm.expired()) continue;  // out of the window or gone: dropped
        if (!s.pcm.owner_before(pcm) && !pcm.owner_before(s.pcm)) ++count;
        if (keep != i) _recentStarts[keep] = s;
        ++keep;
    }
    _recentStarts.resize(keep);
    return count < MAX_STARTS_PER_WINDOW;
}

// Compared by owner, never locked: no channel is released under the mutex.
void SoundMixer::forgetStartLocked(const std::shared_ptr<SoundChannel>& channel) {
    _recentStarts.erase(std::remove_if(_recentStarts.begin(), _recentStarts.end(),
                                       [&channel](const Start& s) {
                                           return !s.channel.owner_before(channel) && !channel.owner_before(s.channel);
                                       }),
                        _recentStarts.end());
}

int SoundMixer::dispatchCompletions() {
    std::vector<std::shared_ptr<SoundChannel>> ended;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        ended.swap(_ended);
    }
    int calls = 0;
    for (auto& ch : ended) {
        if (ch->isStopped() || !ch->_onComplete) continue;
        auto handler = ch->_onComplete;  // the handler may replace or clear itself
        ch->_onComplete = nullptr;
        handler();
        ++calls;
    }
    return calls;
}

int SoundMixer::playingCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return static_cast<int>(_active.size());
}

void SoundMixer::stopAll() {
    std::vector<std::shared_ptr<SoundChannel>> active, ended;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        for (auto& ch : _active) ch->_stopped = true;
        for (auto& ch : _ended) ch->_stopped = true;
        _recentStarts.clear();
        active.swap(_active);
        ended.swap(_ended);
    }
}

namespace {
// A start past the end gives a play that ends at once; NaN or negative starts at 0.
int64_t startFrameOf(double startMs, int64_t total) {
    if (!(startMs > 0)) return 0;
    const double f = std::round(startMs * SoundMixer::RATE / 1000.0);
    return f >= static_cast<double>(total) ? total : static_cast<int64_t>(f);
}
} // namespace

std::shared_ptr<SoundChannel> SoundMixer::start(const std::shared_ptr<const SoundStream>& stream, double startMs,
                                                int loops, const SoundTransform& transform) {
    ensureRunning();
    const int64_t total = stream->frames();
    const int64_t startFrame = startFrameOf(startMs, total);
    if (playingCount() >= MAX_CHANNELS) return nullptr;
    // Opening and decoding the first part happens here, on the caller's
    // thread, so the audio thread only continues a running decode.
    auto reader = std::make_unique<SoundStreamReader>(stream, startFrame < total ? startFrame : 0);
    std::lock_guard<std::mutex> lock(_mutex);
    if (static_cast<int>(_active.size()) >= MAX_CHANNELS) return nullptr;
    auto ch = std::make_shared<SoundChannel>(weak_from_this(), std::move(reader), total, startFrame,
                                             std::max(1, loops), transform);
    if (_active.capacity() < MAX_CHANNELS) {
        _active.reserve(MAX_CHANNELS);
        _ended.reserve(4 * MAX_CHANNELS);
    }
    _active.push_back(ch);
    return ch;
}

std::shared_ptr<SoundChannel> SoundMixer::start(const std::shared_ptr<const SoundPcm>& pcm, double startMs,
                                                int loops, const SoundTransform& transform) {
    ensureRunning();
    const int64_t startFrame = startFrameOf(startMs, pcm->frames());
    const int64_t plays = std::max(1, loops);
    std::lock_guard<std::mutex> lock(_mutex);
    if (static_cast<int>(_active.size()) >= MAX_CHANNELS) return nullptr;
    if (!admitStartLocked(pcm)) return nullptr;
    auto ch = std::make_shared<SoundChannel>(weak_from_this(), pcm, startFrame, plays, transform);
    _recentStarts.push_back({pcm, ch, _mixedFrames});
    if (_active.capacity() < MAX_CHANNELS) {
        _active.reserve(MAX_CHANNELS);
        _ended.reserve(4 * MAX_CHANNELS);
    }
    _active.push_back(ch);
    return ch;
}

} // namespace platform
