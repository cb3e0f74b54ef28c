#include "platform/sound/SoundStream.h"

#include <algorithm>
#include <array>

#include "platform/sound/LinkResampler.h"
#include "platform/sound/OggLength.h"
#include "platform/sound/OggMemory.h"
#include "platform/system/Report.h"
#include "platform/system/PlatformError.h"
#include "platform/sound/SoundMixer.h"

namespace platform {

namespace {
// Silence handed out past damaged or missing data.
constexpr int ZERO_FRAMES = 1024;
const std::array<int16_t, 2 * ZERO_FRAMES> kSilence{};
// Frames decoded up front to check the audio data itself.
constexpr int FIRST_PART = 4096;
} // namespace

struct SoundStreamReader::State {
    ogg::MemorySource src{nullptr, 0, 0};
    OggVorbis_File vf{};
    bool open = false;
    LinkResampler resampler;
    int section = -1; // the link being decoded; -1 before the first
};

namespace {

struct Streamable {
    int64_t total = 0; // 0: nothing to stream
    unsigned damage = 0;
    bool chained = false;
};

// Checks the headers of the bytes and walks their pages: the frame count at
// the mixer's rate, the damage and whether they are a chain.
Streamable streamable(const uint8_t* data, size_t size, const std::string& what) {
    if (data == nullptr || size == 0) throw Error("Sound " + what + ": no data");
    ogg::MemorySource src{data, size, 0};
    OggVorbis_File vf;
    const int rc = ov_open_callbacks(&src, &vf, nullptr, 0, ogg::memoryCallbacks());
    if (rc != 0) throw Error("Sound " + what + ": not an Ogg Vorbis stream (code " + std::to_string(rc) + ")");
    const int links = ov_seekable(&vf) ? ov_streams(&vf) : 0;
    for (int link = 0; link < links; ++link) {
        const vorbis_info* vi = ov_info(&vf, link);
        if (!vi || vi->channels < 1 || !LinkResampler::supports(vi->rate)) {
            ov_clear(&vf);
            throw Error("Sound " + what + ": unsupported channel count or rate");
        }
    }
    Streamable out;
    out.chained = links > 1;
    std::vector<long> serials;
    out.damage = links >= 1 ? ogg::pageDamage(data, size, &serials) : 0;
    // Links that the decoder finds otherwise than the pages say are damage too.
    bool same = static_cast<int>(serials.size()) == links;
    for (int link = 0; same && link < links; ++link)
        same = static_cast<uint32_t>(ov_serialnumber(&vf, link)) == static_cast<uint32_t>(serials[link]);
    if (!same) out.damage |= ogg::OTHER_STREAM;
    // Clean bytes last what each link's last page announces held against
    // what its packets give, so a damaged page cannot add minutes of silence
    // before a loop. Damaged ones last what their packets give, every
    // stream's in turn (a page that cannot be read then leaves a little
    // silence at the end).
    std::string shortLinks;
    for (int link = 0; out.damage == 0 && link < links; ++link) {
        const int64_t announced = ov_pcm_total(&vf, link);
        const int64_t held = ogg::checkedLength(vf, link, data, size);
        out.total += LinkResampler::outputFrames(held, static_cast<int>(ov_info(&vf, link)->rate));
        if (held < announced)
            shortLinks += (shortLinks.empty() ? "" : ", ") + (links > 1 ? "link " + std::to_string(link + 1) + ": " : "") +
                          "its pages announce " + std::to_string(announced) + " frames but its packets hold " +
                          std::to_string(held) + "; it plays " + std::to_string(held);
    }
    if (links >= 1 && out.damage != 0) {
        std::vector<long> counted;
        for (int link = 0; link < links; ++link) {
            const long serial = ov_serialnumber(&vf, link);
            if (std::find(counted.begin(), counted.end(), serial) != counted.end()) continue;
            counted.push_back(serial);
            vorbis_info* vi = ov_info(&vf, link);
            const auto rate = static_cast<int>(vi->rate);
            const int64_t cap = LinkResampler::sourceFrames(SoundMixer::MAX_FRAMES, rate);
            out.total += LinkResampler::outputFrames(ogg::packetFrames(data, size, serial, vi, cap), rate);
        }
    }
    ov_clear(&vf);
    if (out.total <= 0) return {};
    if (out.total > SoundMixer::MAX_FRAMES)
        throw Error("Sound " + what + ": longer than " + SoundMixer::durationText(SoundMixer::MAX_FRAMES));
    if (!shortLinks.empty()) report("Sound", what + ": " + shortLinks);
    return out;
}

} // namespace

std::shared_ptr<const SoundStream> SoundStream::open(const uint8_t* data, size_t size, const std::string& what) {
    const Streamable s = streamable(data, size, what);
    if (s.total == 0) return nullptr;
    std::vector<uint8_t> bytes(data, data + size);
    return make(std::move(bytes), s.total, s.damage, s.chained, what);
}

std::shared_ptr<const SoundStream> SoundStream::open(std::vector<uint8_t>& bytes, const std::string& what) {
    const Streamable s = streamable(bytes.data(), bytes.size(), what);
    if (s.total == 0) return nullptr;
    return make(std::move(bytes), s.total, s.damage, s.chained, what);
}

std::shared_ptr<const SoundStream> SoundStream::make(std::vector<uint8_t>&& bytes, int64_t total, unsigned damage,
                                                     bool chained, const std::string& what) {
    const bool forwardOnly = damage != 0 || chained;
    auto s = std::make_shared<SoundStream>();
    s->_bytes = std::move(bytes);
    s->_frames = total;
    s->_forwardOnly = forwardOnly;
    s->_what = what;
    // The first part: a stream that fails here is refused as a whole decode would be.
    SoundStreamReader probe(s, 0);
    const int16_t* pcm = nullptr;
    for (int64_t f = 0; f < std::min<int64_t>(FIRST_PART, total);) f += probe.fetch(f, FIRST_PART, &pcm);
    if (probe.damaged()) throw Error("Sound " + what + ": damaged audio data");
    // Said once the stream is taken, so a refused one is named only by its error.
    if (damage != 0)
        report("Sound", what + " is damaged (" + ogg::describeDamage(damage) + "); it plays what can be read");
    return s;
}

SoundStreamReader::SoundStreamReader(std::shared_ptr<const SoundStream> stream, int64_t startFrame)
    : _stream(std::move(stream)), _state(std::make_unique<State>()) {
    _buf.reserve(2 * 4096);
    openDecoder();
    if (_stream->forwardOnly()) {
        // The way to a later start is decoded on the audio side, bit by bit.
        if (startFrame == 0) decodeMore();
        return;
    }
    if (startFrame > 0 && startFrame < _stream->frames()) seek(startFrame);
    if (!_eof) decodeMore();
}

SoundStreamReader::~SoundStreamReader() {
    if (_state && _state->open) ov_clear(&_state->vf);
}

// Opens the decoder at the start of the bytes. A forward-only stream is
// opened as one that cannot seek, so the Ogg library never seeks in it either
// (nor looks for its end).
void SoundStreamReader::openDecoder() {
    if (_state->open) ov_clear(&_state->vf);
    _state->open = false;
    _state->section = -1;
    _state->resampler = LinkResampler();
    _buf.clear();
    _bufFrame = _next = 0;
    _eof = false;
    const auto& b = _stream->bytes();
    _state->src = ogg::MemorySource{b.data(), b.size(), 0};
    ov_callbacks callbacks = ogg::memoryCallbacks();
    if (_stream->forwardOnly()) callbacks.seek_func = nullptr;
    const int rc = ov_open_callbacks(&_state->src, &_state->vf, nullptr, 0, callbacks);
    if (rc != 0) throw Error("Sound " + _stream->what() + ": not an Ogg Vorbis stream (code " + std::to_string(rc) + ")");
    _state->open = true;
}

// A clean stream (one link) only: the decoder goes to the source frame that
// output frame `frame` starts from.
void SoundStreamReader::seek(int64_t frame) {
    _buf.clear();
    _bufFrame = _next = frame;
    _eof = false;
    const vorbis_info* vi = ov_info(&_state->vf, 0);
    const int rate = vi ? static_cast<int>(vi->rate) : SoundMixer::RATE;
    if (frame >= _stream->frames() || ov_pcm_seek(&_state->vf, LinkResampler::sourceFrameOf(frame, rate)) != 0) {
        _damaged = _damaged || frame < _stream->frames();
        _eof = true;
        return;
    }
    _state->resampler.begin(rate, frame);
    _state->section = 0;
}

void SoundStreamReader::decodeMore() {
    _buf.clear();
    _bufFrame = _next;
    int failures = 0;
    LinkResampler& resampler = _state->resampler;
    while (!_eof) {
        float** pcm = nullptr;
        int section = 0;
        const long got = ov_read_float(&_state->vf, &pcm, 4096, &section);
        if (got == OV_HOLE) continue;  // a gap in the stream: skip it
        if (got < 0 && _stream->forwardOnly() && ++failures < MAX_FAILURES) continue;
        if (got < 0) { _damaged = _eof = true; break; }
        if (got == 0) {
            _eof = true;
            _next += resampler.finish(_buf); // the link's last frames, owed by the resampling
            break;
        }
        failures = 0;
        _decoded += got;
        const vorbis_info* vi = ov_info(&_state->vf, -1);
        if (section != _state->section) {
            // A new link (forward-only streams): it may have a rate of its own.
            _next += resampler.finish(_buf);
            _state->section = section;
            if (vi && vi->channels >= 1 && LinkResampler::supports(vi->rate))
                resampler.begin(static_cast<int>(vi->rate));
        }
        // A link that cannot be heard right is skipped, a part a call.
        if (!vi || !resampler.active()) break;
        _next += resampler.push(pcm, vi->channels, got, _buf);
        if (!_buf.empty()) break;
    }
}

int SoundStreamReader::fetch(int64_t frame, int want, const int16_t** data) {
    if (want <= 0) return 0;
    auto buffered = [&] { return frame >= _bufFrame && frame < _bufFrame + static_cast<int64_t>(_buf.size() / 2); };
    if (!buffered() && _stream->forwardOnly()) {
        // Behind the decoder: from the start again. Ahead: decode the way
        // there, a bounded part of it a call.
        if (frame < _bufFrame) {
            try {
                openDecoder();
            } catch (const Error&) {
                _damaged = _eof = true;
            }
        }
        const int64_t before = _decoded;
        while (!_eof && frame >= _next && _decoded - before < SKIP_FRAMES) decodeMore();
        if (!buffered() && !_eof) {
            const int n = std::min(want, ZERO_FRAMES);
            *data = kSilence.data();
            return n;
        }
    } else if (!buffered()) {
        // Another place than the decoder's: a loop back or a new start.
        if (frame != _next) seek(frame);
        if (!_eof) decodeMore();
    }
    const auto have = static_cast<int64_t>(_buf.size() / 2);
    if (buffered()) {
        *data = _buf.data() + 2 * (frame - _bufFrame);
        return static_cast<int>(std::min<int64_t>(want, _bufFrame + have - frame));
    }
    // Past the data: silence up to the announced length keeps positions exact.
    const int n = std::min(want, ZERO_FRAMES);
    *data = kSilence.data();
    _buf.clear();
    _bufFrame = _next = frame + n;
    return n;
}

} // namespace platform
