#include "platform/sound/Sound.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/sound/OggLength.h"
#include "platform/sound/OggMemory.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundMixer.h"
#include "platform/sound/SoundStream.h"
#include "platform/system/PlatformError.h"

namespace platform {

namespace {

using ogg::toSample;

// Appends stereo frames at `rate` to out, resampled linearly to the mixer's rate.
void appendResampled(std::vector<int16_t>& out, const std::vector<float>& stereo, int rate) {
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

std::shared_ptr<Sound> Sound::fromBytes(const uint8_t* data, size_t size, const std::string& what,
                                        Decoding decoding) {
    return decode(data, size, nullptr, what, decoding);
}

std::shared_ptr<Sound> Sound::fromBytes(std::vector<uint8_t>&& bytes, const std::string& what, Decoding decoding) {
    return decode(bytes.data(), bytes.size(), &bytes, what, decoding);
}

std::shared_ptr<Sound> Sound::decode(const uint8_t* data, size_t size, std::vector<uint8_t>* owned,
                                     const std::string& what, Decoding decoding) {
    if (data == nullptr || size == 0) throw Error("Sound " + what + ": no data");
    ogg::MemorySource src{data, size, 0};
    OggVorbis_File vf;
    const int rc = ov_open_callbacks(&src, &vf, nullptr, 0, ogg::memoryCallbacks());
    if (rc != 0) throw Error("Sound " + what + ": not an Ogg Vorbis stream (code " + std::to_string(rc) + ")");

    SoundId3 id3{commentValue(ov_comment(&vf, -1), "TITLE"), commentValue(ov_comment(&vf, -1), "ARTIST")};
    // The announced length sizes the buffer once (it is only a hint: a
    // damaged stream may hold less or more). One link is checked against its
    // packets, so a damaged last page can neither make a short sound stream
    // nor reserve minutes of samples.
    // Whether to stream is asked of the packets too: a last page that
    // announces a short length must not send a long stream to a whole decode.
    int64_t expected = 0, held = 0;
    if (ov_seekable(&vf)) {
        const int links = ov_streams(&vf);
        for (int link = 0; link < links; ++link) {
            vorbis_info* vi = ov_info(&vf, link);
            const ogg_int64_t n = links == 1 ? ogg::checkedLength(vf, link, data, size) : ov_pcm_total(&vf, link);
            if (!vi || vi->rate <= 0) continue;
            const double toMixer = static_cast<double>(SoundMixer::RATE) / static_cast<double>(vi->rate);
            if (n > 0) expected += static_cast<int64_t>(static_cast<double>(n) * toMixer);
            const int64_t p = ogg::packetFrames(data, size, ov_serialnumber(&vf, link), vi, SoundMixer::MAX_FRAMES);
            held += static_cast<int64_t>(static_cast<double>(p) * toMixer);
        }
    }
    const double longest = static_cast<double>(std::max(expected, held)) * 1000.0 / SoundMixer::RATE;
    if (decoding != Decoding::Whole && (decoding == Decoding::Stream || longest >= STREAM_FROM_MS)) {
        ov_clear(&vf);
        // A stream takes owned bytes only when it opens, so data stays valid below.
        auto stream = owned ? SoundStream::open(*owned, what) : SoundStream::open(data, size, what);
        if (stream) return std::make_shared<Sound>(std::move(stream), std::move(id3));
        ov_open_callbacks(&(src = ogg::MemorySource{data, size, 0}), &vf, nullptr, 0, ogg::memoryCallbacks());
    }

    auto pcm = std::make_shared<SoundPcm>();
    pcm->samples.reserve(static_cast<size_t>(2 * std::clamp<int64_t>(expected + 2, 0, SoundMixer::MAX_FRAMES)));
    std::vector<float> link;
    int linkRate = 0, current = -1;
    int64_t decoded = 0;
    std::string failure;
    for (;;) {
        float** buf = nullptr;
        int section = 0;
        const long got = ov_read_float(&vf, &buf, 4096, &section);
        if (got == OV_HOLE) continue;  // a gap in the stream: skip it
        if (got < 0) { failure = "damaged audio data (code " + std::to_string(got) + ")"; break; }
        if (got == 0) break;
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
            if (linkRate != SoundMixer::RATE && ov_seekable(&vf)) {
                const ogg_int64_t n = ov_pcm_total(&vf, section);
                if (n > 0 && n <= SoundMixer::MAX_FRAMES) link.reserve(static_cast<size_t>(2 * n));
            }
        }
        const int channels = ov_info(&vf, section)->channels;
        decoded += static_cast<int64_t>(static_cast<double>(got) * SoundMixer::RATE / linkRate);
        if (decoded > SoundMixer::MAX_FRAMES) { failure = "longer than 30 minutes"; break; }
        const float* l = buf[0];
        const float* r = channels > 1 ? buf[1] : buf[0];
        if (linkRate == SoundMixer::RATE) {
            // At the mixer's rate samples go straight to 16 bits.
            for (long i = 0; i < got; ++i) {
                pcm->samples.push_back(toSample(l[i]));
                pcm->samples.push_back(toSample(r[i]));
            }
            continue;
        }
        for (long i = 0; i < got; ++i) {
            link.push_back(l[i]);
            link.push_back(r[i]);
        }
    }
    ov_clear(&vf);
    if (!failure.empty()) throw Error("Sound " + what + ": " + failure);
    appendResampled(pcm->samples, link, linkRate);
    return std::make_shared<Sound>(std::move(pcm), std::move(id3));
}

std::shared_ptr<Sound> Sound::fromBytes(const std::vector<uint8_t>& bytes, const std::string& what, Decoding decoding) {
    return fromBytes(bytes.data(), bytes.size(), what, decoding);
}

Sound::Sound(std::shared_ptr<const SoundStream> stream, SoundId3 id3)
    : _pcm(std::make_shared<SoundPcm>()), _stream(std::move(stream)), _id3(std::move(id3)) {}

int64_t Sound::frames() const { return _stream ? _stream->frames() : _pcm->frames(); }

std::shared_ptr<Sound> Sound::fromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error("Sound file cannot be read: " + path);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return fromBytes(std::move(bytes), path);
}

std::shared_ptr<Sound> Sound::fromSamples(const std::vector<float>& samples, int channels, int rate) {
    if (channels < 1 || channels > 2 || rate < 1) throw Error("Sound samples: unsupported channel count or rate");
    std::vector<float> stereo;
    stereo.reserve(samples.size() / static_cast<size_t>(channels) * 2);
    for (size_t i = 0; i + static_cast<size_t>(channels) <= samples.size(); i += static_cast<size_t>(channels)) {
        stereo.push_back(samples[i]);
        stereo.push_back(samples[i + static_cast<size_t>(channels) - 1]);
    }
    auto pcm = std::make_shared<SoundPcm>();
    appendResampled(pcm->samples, stereo, rate);
    return std::make_shared<Sound>(std::move(pcm));
}

double Sound::length() const { return static_cast<double>(frames()) * 1000.0 / SoundMixer::RATE; }

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, const SoundTransform& transform,
                                          const std::shared_ptr<SoundMixer>& mixer) const {
    const auto& m = mixer ? mixer : SoundMixer::shared();
    if (_stream) return m->start(_stream, startMs, loops, transform);
    return m->start(_pcm, startMs, loops, transform);
}

} // namespace platform
