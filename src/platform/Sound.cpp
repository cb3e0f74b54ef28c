/*
 * Turns Ogg Vorbis bytes or raw float samples into one PCM buffer of interleaved 16-bit stereo at
 * the mixer's rate, and starts playback through a mixer. fromBytes decodes with libvorbisfile,
 * reading from memory through the callbacks below. It gathers each chained link's frames as float
 * stereo and resamples that link into the buffer when the next link begins or the stream ends.
 * Decoding stops with an error on damaged data, an unusable link format, or output beyond
 * MAX_FRAMES.
 */
#include "platform/Sound.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/PlatformError.h"
#include "platform/SoundChannel.h"
#include "platform/SoundMixer.h"

namespace platform {

namespace {

// Longest sound we decode: 30 minutes, so a damaged or hostile header cannot
// make us allocate without bound.
constexpr int64_t MAX_FRAMES = int64_t(SoundMixer::RATE) * 60 * 30;

// A read position over bytes the caller keeps alive for the whole decode; pos never passes size.
struct MemorySource {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

// Works like fread: copies only whole elements of size bytes and returns their count, which is 0
// at the end. For example, with 10 bytes left, size 4 and n 3, take is 8 and 2 is returned.
size_t memRead(void* ptr, size_t size, size_t n, void* src) {
    auto* m = static_cast<MemorySource*>(src);
    if (size == 0) return 0;
    const size_t want = size * n;
    const size_t left = m->size - m->pos;
    const size_t take = std::min(want, left) / size * size;
    std::memcpy(ptr, m->data + m->pos, take);
    m->pos += take;
    return take / size;
}

// Seeks only within 0..size inclusive and returns -1 otherwise, with pos unchanged. SEEK_SET uses
// a base of 0.
int memSeek(void* src, ogg_int64_t offset, int whence) {
    auto* m = static_cast<MemorySource*>(src);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(m->pos);
    else if (whence == SEEK_END) base = static_cast<ogg_int64_t>(m->size);
    const ogg_int64_t to = base + offset;
    if (to < 0 || to > static_cast<ogg_int64_t>(m->size)) return -1;
    m->pos = static_cast<size_t>(to);
    return 0;
}

long memTell(void* src) { return static_cast<long>(static_cast<MemorySource*>(src)->pos); }

int16_t toSample(float v) {
    // Values are clamped to [-1, 1] and scaled by 32767, so 0.5 gives 16384 (16383.5 rounded away
    // from zero).
    if (!(v == v)) return 0;  // NaN
    v = std::clamp(v, -1.0f, 1.0f);
    return static_cast<int16_t>(std::lround(v * 32767.0f));
}

// Appends stereo frames at `rate` to out, resampled linearly to the mixer's rate.
void appendResampled(std::vector<int16_t>& out, const std::vector<float>& stereo, int rate) {
    // At the same rate, each value is converted directly. Otherwise output frame i reads input
    // position i * step and blends the two nearest frames. For example, rate 22050 gives step 0.5,
    // so 100 input frames make 200 output frames, and output 3 is half frame 1 and half frame 2.
    // The last frame blends with itself because b is clamped to n - 1. The n == 0 return also
    // covers fromBytes' first call, where rate is still 0.
    const size_t n = stereo.size() / 2;
    if (n == 0) return;
    if (rate == SoundMixer::RATE) {
        out.reserve(out.size() + stereo.size());
        for (float v : stereo) out.push_back(toSample(v));
        return;
    }
    const double step = static_cast<double>(rate) / SoundMixer::RATE;
    const auto outFrames = static_cast<size_t>(std::llround(static_cast<double>(n) / step));
    out.reserve(out.size() + 2 * outFrames);
    for (size_t i = 0; i < outFrames; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto a = std::min(static_cast<size_t>(at), n - 1);
        const size_t b = std::min(a + 1, n - 1);
        const auto t = static_cast<float>(at - static_cast<double>(a));
        for (int c = 0; c < 2; ++c) out.push_back(toSample(stereo[2 * a + c] * (1 - t) + stereo[2 * b + c] * t));
    }
}

std::string commentValue(vorbis_comment* vc, const char* tag) {
    if (!vc) return {};
    const char* v = vorbis_comment_query(vc, tag, 0);
    return v ? std::string(v) : std::string();
}

} // namespace

std::shared_ptr<Sound> Sound::fromBytes(const uint8_t* data, size_t size, const std::string& what) {
    if (data == nullptr || size == 0) throw Error("Sound " + what + ": no data");
    MemorySource src{data, size, 0};
    ov_callbacks cb{memRead, memSeek, nullptr, memTell};
    OggVorbis_File vf;
    const int rc = ov_open_callbacks(&src, &vf, nullptr, 0, cb);
    if (rc != 0) throw Error("Sound " + what + ": not an Ogg Vorbis stream (code " + std::to_string(rc) + ")");

    auto pcm = std::make_shared<SoundPcm>();
    // Title and artist come from the comments of link -1, read once after opening.
    SoundId3 id3{commentValue(ov_comment(&vf, -1), "TITLE"), commentValue(ov_comment(&vf, -1), "ARTIST")};
    std::vector<float> link;
    int linkRate = 0, current = -1;
    int64_t decoded = 0;
    std::string failure;
    for (;;) {
        float** buf = nullptr;
        int section = 0;
        // Decodes up to 4096 frames per call; section tells which chained link they belong to.
        const long got = ov_read_float(&vf, &buf, 4096, &section);
        if (got == OV_HOLE) continue;  // a gap in the stream: skip it
        if (got < 0) { failure = "damaged audio data (code " + std::to_string(got) + ")"; break; }
        if (got == 0) break;
        // On a new link, the frames gathered for the previous one are resampled at that link's own
        // rate before the new rate is taken, so links with different rates each convert correctly.
        if (section != current) {
            appendResampled(pcm->samples, link, linkRate);
            link.clear();
            vorbis_info* vi = ov_info(&vf, section);
            if (!vi || vi->channels < 1 || vi->rate < 1000 || vi->rate > 384000) {
                failure = "unsupported channel count or rate";
                break;
            }
            linkRate = static_cast<int>(vi->rate);
            current = section;
        }
        const int channels = ov_info(&vf, section)->channels;
        // The count is in mixer-rate frames, so the limit is the same for every source rate. For
        // example, 4096 frames at 48000 Hz add 3763, and the 30-minute limit is 79,380,000.
        decoded += static_cast<int64_t>(static_cast<double>(got) * SoundMixer::RATE / linkRate);
        if (decoded > MAX_FRAMES) { failure = "longer than 30 minutes"; break; }
        for (long i = 0; i < got; ++i) {
            const float l = buf[0][i];
            // Mono is copied to both sides; beyond two channels, only the first two are kept.
            const float r = channels > 1 ? buf[1][i] : l;
            link.push_back(l);
            link.push_back(r);
        }
    }
    // The stream is cleared before any throw. The last link is resampled only on success.
    ov_clear(&vf);
    if (!failure.empty()) throw Error("Sound " + what + ": " + failure);
    appendResampled(pcm->samples, link, linkRate);
    return std::make_shared<Sound>(std::move(pcm), std::move(id3));
}

std::shared_ptr<Sound> Sound::fromBytes(const std::vector<uint8_t>& bytes, const std::string& what) {
    return fromBytes(bytes.data(), bytes.size(), what);
}

std::shared_ptr<Sound> Sound::fromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error("Sound file cannot be read: " + path);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return fromBytes(bytes, path);
}

std::shared_ptr<Sound> Sound::fromSamples(const std::vector<float>& samples, int channels, int rate) {
    if (channels < 1 || channels > 2 || rate < 1) throw Error("Sound samples: unsupported channel count or rate");
    std::vector<float> stereo;
    stereo.reserve(samples.size() / static_cast<size_t>(channels) * 2);
    // Channel 0 goes left and the last channel right, so mono is doubled and stereo passes
    // through. A trailing partial frame is dropped.
    for (size_t i = 0; i + static_cast<size_t>(channels) <= samples.size(); i += static_cast<size_t>(channels)) {
        stereo.push_back(samples[i]);
        stereo.push_back(samples[i + static_cast<size_t>(channels) - 1]);
    }
    auto pcm = std::make_shared<SoundPcm>();
    appendResampled(pcm->samples, stereo, rate);
    return std::make_shared<Sound>(std::move(pcm));
}

// Converts mixer-rate frames to milliseconds: 44100 frames give 1000.
double Sound::length() const { return static_cast<double>(frames()) * 1000.0 / SoundMixer::RATE; }

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, const SoundTransform& transform,
                                          const std::shared_ptr<SoundMixer>& mixer) const {
    // With no mixer given, the shared one is used.
    const auto& m = mixer ? mixer : SoundMixer::shared();
    return m->start(_pcm, startMs, loops, transform);
}

} // namespace platform
