#include "platform/SoundStream.h"

#include <array>

#include "platform/OggLength.h"
#include "platform/OggMemory.h"
#include "platform/Report.h"
#include "platform/PlatformError.h"
#include "platform/SoundMixer.h"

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

// Checks the headers of the bytes; the frame count when they are one link at
// the mixer's rate, else 0.
int64_t streamableFrames(const uint8_t* data, size_t size, const std::string& what) {
    if (data == nullptr || size == 0) throw Error("Sound " + what + ": no data");
    ogg::MemorySource src{data, size, 0};
    OggVorbis_File vf;
    const int rc = ov_open_callbacks(&src, &vf, nullptr, 0, ogg::memoryCallbacks());
    if (rc != 0) throw Error("Sound " + what + ": not an Ogg Vorbis stream (code " + std::to_string(rc) + ")");
    const vorbis_info* vi = ov_info(&vf, -1);
    const bool fits = ov_seekable(&vf) && ov_streams(&vf) == 1 && vi && vi->rate == SoundMixer::RATE &&
                      vi->channels >= 1 && ov_pcm_total(&vf, -1) > 0;
    // The length the last page announces is held against what the packets
    // give, so a damaged page cannot add minutes of silence before a loop.
    // Only clean bytes are streamed: the decoder's seeks (at a start and at
    // each loop) go astray through damaged or foreign pages, up to writing
    // out of bounds inside the Ogg library. Damaged bytes are decoded whole,
    // in one pass with no seek.
    bool clean = false;
    const int64_t announced = fits ? ov_pcm_total(&vf, -1) : 0;
    const int64_t total = fits ? ogg::checkedLength(vf, 0, data, size, &clean) : 0;
    ov_clear(&vf);
    if (total <= 0 || !clean) return 0;
    if (total > int64_t(SoundMixer::RATE) * 60 * 30) throw Error("Sound " + what + ": longer than 30 minutes");
    if (total < announced)
        report("Sound", what + ": its pages announce " + std::to_string(announced) + " frames but its packets hold " +
                            std::to_string(total) + "; it plays " + std::to_string(total));
    return total;
}

} // namespace

std::shared_ptr<const SoundStream> SoundStream::open(const uint8_t* data, size_t size, const std::string& what) {
    const int64_t total = streamableFrames(data, size, what);
    if (total == 0) return nullptr;
    std::vector<uint8_t> bytes(data, data + size);
    return make(std::move(bytes), total, what);
}

std::shared_ptr<const SoundStream> SoundStream::open(std::vector<uint8_t>& bytes, const std::string& what) {
    const int64_t total = streamableFrames(bytes.data(), bytes.size(), what);
    if (total == 0) return nullptr;
    return make(std::move(bytes), total, what);
}

std::shared_ptr<const SoundStream> SoundStream::make(std::vector<uint8_t>&& bytes, int64_t total,
                                                     const std::string& what) {
    auto s = std::make_shared<SoundStream>();
    s->_bytes = std::move(bytes);
    s->_frames = total;
    s->_what = what;
    // The first part: a stream that fails here is refused as a whole decode would be.
    SoundStreamReader probe(s, 0);
    const int16_t* pcm = nullptr;
    for (int64_t f = 0; f < std::min<int64_t>(FIRST_PART, total);) f += probe.fetch(f, FIRST_PART, &pcm);
    if (probe.damaged()) throw Error("Sound " + what + ": damaged audio data");
    return s;
}

SoundStreamReader::SoundStreamReader(std::shared_ptr<const SoundStream> stream, int64_t startFrame)
    : _stream(std::move(stream)), _state(std::make_unique<State>()) {
    const auto& b = _stream->bytes();
    _state->src = ogg::MemorySource{b.data(), b.size(), 0};
    const int rc = ov_open_callbacks(&_state->src, &_state->vf, nullptr, 0, ogg::memoryCallbacks());
    if (rc != 0) throw Error("Sound " + _stream->what() + ": not an Ogg Vorbis stream (code " + std::to_string(rc) + ")");
    _state->open = true;
    const vorbis_info* vi = ov_info(&_state->vf, -1);
    _state->channels = vi ? vi->channels : 2;
    _buf.reserve(2 * 4096);
    if (startFrame > 0 && startFrame < _stream->frames()) {
        if (ov_pcm_seek(&_state->vf, startFrame) != 0) _damaged = _eof = true;
        _next = _bufFrame = startFrame;
    }
    if (!_eof) decodeMore();
}

SoundStreamReader::~SoundStreamReader() {
    if (_state && _state->open) ov_clear(&_state->vf);
}

void SoundStreamReader::decodeMore() {
    _buf.clear();
    _bufFrame = _next;
    while (!_eof) {
        float** pcm = nullptr;
        int section = 0;
        const long got = ov_read_float(&_state->vf, &pcm, 4096, &section);
        if (got == OV_HOLE) continue;  // a gap in the stream: skip it
        if (got < 0) { _damaged = _eof = true; break; }
        if (got == 0) { _eof = true; break; }
        const bool stereo = _state->channels > 1;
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
    const auto buffered = static_cast<int64_t>(_buf.size() / 2);
    if (frame < _bufFrame || frame >= _bufFrame + buffered) {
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
    if (frame >= _bufFrame && frame < _bufFrame + have) {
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
