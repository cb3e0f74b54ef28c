#include "platform/sound/SoundStream.h"

#include <algorithm>
#include <array>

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
    int channels = 2;
};

namespace {

struct Streamable {
    int64_t total = 0;  // 0: not at the mixer's rate, decoded whole instead
    unsigned damage = 0;
};

// Checks the headers of the bytes and walks their pages: the frame count and
// the damage when every link is at the mixer's rate.
Streamable streamable(const uint8_t* data, size_t size, const std::string& what) {
    if (data == nullptr || size == 0) throw Error("Sound " + what + ": no data");
    ogg::MemorySource src{data, size, 0};
    OggVorbis_File vf;
    const int rc = ov_open_callbacks(&src, &vf, nullptr, 0, ogg::memoryCallbacks());
    if (rc != 0) throw Error("Sound " + what + ": not an Ogg Vorbis stream (code " + std::to_string(rc) + ")");
    const int links = ov_seekable(&vf) ? ov_streams(&vf) : 0;
    bool fits = links >= 1;
    for (int link = 0; fits && link < links; ++link) {
        const vorbis_info* vi = ov_info(&vf, link);
        fits = vi && vi->rate == SoundMixer::RATE && vi->channels >= 1 && ov_pcm_total(&vf, link) > 0;
    }
    // Clean bytes last what their last page announces held against what
    // their packets give, so a damaged page cannot add minutes of silence
    // before a loop. Damaged ones last what their packets give, every
    // stream's in turn (a page that cannot be read then leaves a little
    // silence at the end).
    Streamable out;
    int64_t announced = 0;
    if (fits) {
        announced = ov_pcm_total(&vf, 0);
        out.total = ogg::checkedLength(vf, 0, data, size, &out.damage);
        if (links > 1) out.damage |= ogg::OTHER_STREAM;
    }
    if (fits && out.damage != 0) {
        out.total = 0;
        std::vector<long> serials;
        for (int link = 0; link < links; ++link) {
            const long serial = ov_serialnumber(&vf, link);
            if (std::find(serials.begin(), serials.end(), serial) != serials.end()) continue;
            serials.push_back(serial);
            out.total += ogg::packetFrames(data, size, serial, ov_info(&vf, link), SoundMixer::MAX_FRAMES);
        }
    }
    ov_clear(&vf);
    if (out.total <= 0) return {};
    if (out.total > SoundMixer::MAX_FRAMES) throw Error("Sound " + what + ": longer than 30 minutes");
    if (out.damage == 0 && out.total < announced)
        report("Sound", what + ": its pages announce " + std::to_string(announced) + " frames but its packets hold " +
                            std::to_string(out.total) + "; it plays " + std::to_string(out.total));
    return out;
}

} // namespace

std::shared_ptr<const SoundStream> SoundStream::open(const uint8_t* data, size_t size, const std::string& what) {
    const Streamable s = streamable(data, size, what);
    if (s.total == 0) return nullptr;
    std::vector<uint8_t> bytes(data, data + size);
    return make(std::move(bytes), s.total, s.damage, what);
}

std::shared_ptr<const SoundStream> SoundStream::open(std::vector<uint8_t>& bytes, const std::string& what) {
    const Streamable s = streamable(bytes.data(), bytes.size(), what);
    if (s.total == 0) return nullptr;
    return make(std::move(bytes), s.total, s.damage, what);
}

std::shared_ptr<const SoundStream> SoundStream::make(std::vector<uint8_t>&& bytes, int64_t total, unsigned damage,
                                                     const std::string& what) {
    const bool forwardOnly = damage != 0;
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
    if (forwardOnly)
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
    if (startFrame > 0 && startFrame < _stream->frames()) {
        if (ov_pcm_seek(&_state->vf, startFrame) != 0) _damaged = _eof = true;
        _next = _bufFrame = startFrame;
    }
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
    const vorbis_info* vi = ov_info(&_state->vf, -1);
    _state->channels = vi ? vi->channels : 2;
}

void SoundStreamReader::decodeMore() {
    _buf.clear();
    _bufFrame = _next;
    // Reads that fail in a row before a forward-only stream gives up.
    constexpr int MAX_FAILURES = 16;
    int failures = 0;
    while (!_eof) {
        float** pcm = nullptr;
        int section = 0;
        const long got = ov_read_float(&_state->vf, &pcm, 4096, &section);
        if (got == OV_HOLE) continue;  // a gap in the stream: skip it
        if (got < 0 && _stream->forwardOnly() && ++failures < MAX_FAILURES) continue;
        if (got < 0) { _damaged = _eof = true; break; }
        if (got == 0) { _eof = true; break; }
        failures = 0;
        _decoded += got;
        const vorbis_info* vi = _stream->forwardOnly() ? ov_info(&_state->vf, -1) : nullptr;
        // A link at another rate cannot be heard right: skipped, a part a call.
        if (vi && vi->rate != SoundMixer::RATE) break;
        const bool stereo = (vi ? vi->channels : _state->channels) > 1;
        _buf.resize(static_cast<size_t>(2 * got));
        for (long i = 0; i < got; ++i) {
            _buf[2 * i] = ogg::toSample(pcm[0][i]);
            _buf[2 * i + 1] = ogg::toSample(stereo ? pcm[1][i] : pcm[0][i]);
        }
        _next += got;
        break;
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
        if (frame != _next) {
            // Another place than the decoder's: a loop back or a new start.
            _eof = false;
            _buf.clear();
            if (frame >= _stream->frames() || ov_pcm_seek(&_state->vf, frame) != 0) {
                _damaged = _damaged || frame < _stream->frames();
                _eof = true;
            }
            _next = frame;
        }
        decodeMore();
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
