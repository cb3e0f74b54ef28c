/*
 * Builds Sound objects from Ogg Vorbis bytes, files or raw float samples, and plays them through a
 * mixer. decode opens the bytes through memory callbacks and reads the TITLE and ARTIST comments.
 * It measures every link both by its granule positions and by its packets, then either hands the
 * compressed bytes to a SoundStream or decodes them whole into a SoundPcm. A whole decode goes
 * through LinkResampler, which brings each link to the mixer's rate, and it throws Error on
 * damaged data, an unsupported link or a sound past MAX_WHOLE_FRAMES. play passes the stream or
 * the samples to the given mixer, or to the shared one.
 */
#include "platform/sound/Sound.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/sound/LinkResampler.h"
#include "platform/sound/OggLength.h"
#include "platform/sound/OggMemory.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundMixer.h"
#include "platform/sound/SoundStream.h"
#include "platform/system/PlatformError.h"

namespace platform {

namespace {

// MAX_WHOLE_MS in frames at the mixer's rate; the whole decode stops once it holds more than this.
constexpr auto MAX_WHOLE_FRAMES = static_cast<int64_t>(Sound::MAX_WHOLE_MS * SoundMixer::RATE / 1000);

// The first value of the tag, or an empty string when there is no comment block or no such tag.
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
    // No close callback: the bytes belong to the caller or to owned, never to vorbisfile.
    const int rc = ov_open_callbacks(&src, &vf, nullptr, 0, ogg::memoryCallbacks());
    if (rc != 0) throw Error("Sound " + what + ": not an Ogg Vorbis stream (code " + std::to_string(rc) + ")");

    // Link -1 asks vorbisfile for the comments of the current link.
    SoundId3 id3{commentValue(ov_comment(&vf, -1), "TITLE"), commentValue(ov_comment(&vf, -1), "ARTIST")};
    // The announced length sizes the buffer once (it is only a hint: a
    // damaged stream may hold less or more). One link is checked against its
    // packets, so a damaged last page can neither make a short sound stream
    // nor reserve minutes of samples.
    // Whether to stream is asked of the packets too: a last page that
    // announces a short length must not send a long stream to a whole decode.
    int64_t expected = 0, held = 0;
    // An unseekable stream counts as one link and is not measured, so expected and held stay 0 and
    // Auto decodes it whole.
    const int links = ov_seekable(&vf) ? ov_streams(&vf) : 1;
    if (ov_seekable(&vf)) {
        for (int link = 0; link < links; ++link) {
            vorbis_info* vi = ov_info(&vf, link);
            // Links at unsupported rates add nothing here; the whole decode rejects them when it
            // reaches them.
            if (!vi || !LinkResampler::supports(vi->rate)) continue;
            const auto rate = static_cast<int>(vi->rate);
            // expected adds the announced length, capped by the packets; held adds the packet
            // count alone, capped near SoundMixer::MAX_FRAMES. Both are converted to frames at the
            // mixer's rate.
            const ogg_int64_t n = ogg::checkedLength(vf, link, data, size);
            expected += LinkResampler::outputFrames(n, rate);
            const int64_t cap = LinkResampler::sourceFrames(SoundMixer::MAX_FRAMES, rate);
            held +=
                LinkResampler::outputFrames(ogg::packetFrames(data, size, ov_serialnumber(&vf, link), vi, cap), rate);
        }
    }
    // Whichever measure is larger decides. For example, pages that announce 2 s while the packets
    // give 8 s make longest 8000 ms, which streams under Auto.
    const double longest = static_cast<double>(std::max(expected, held)) * 1000.0 / SoundMixer::RATE;
    // Whole never streams, Stream always tries to, and Auto streams from STREAM_FROM_MS up.
    if (decoding != Decoding::Whole && (decoding == Decoding::Stream || longest >= STREAM_FROM_MS)) {
        ov_clear(&vf);
        // A stream takes owned bytes only when it opens, so data stays valid below.
        auto stream = owned ? SoundStream::open(*owned, what) : SoundStream::open(data, size, what);
        if (stream) return std::make_shared<Sound>(std::move(stream), std::move(id3));
        // When the stream cannot open, vf is reopened on a rewound source and the sound is decoded
        // whole instead.
        ov_open_callbacks(&(src = ogg::MemorySource{data, size, 0}), &vf, nullptr, 0, ogg::memoryCallbacks());
    }
    if (links > 1) {
        // A chain is read forward, as its stream is: opened to seek, the
        // decoder gave none of a first link of half a second, though it
        // counted it.
        ov_clear(&vf);
        ov_callbacks forward = ogg::memoryCallbacks();
        forward.seek_func = nullptr;
        ov_open_callbacks(&(src = ogg::MemorySource{data, size, 0}), &vf, nullptr, 0, forward);
    }

    auto pcm = std::make_shared<SoundPcm>();
    // Two samples per frame. The count is clamped so announced lengths cannot reserve past the
    // cap; for example, expected 48000 reserves 96004 samples.
    pcm->samples.reserve(static_cast<size_t>(2 * std::clamp<int64_t>(expected + 2, 0, MAX_WHOLE_FRAMES)));
    LinkResampler resampler;
    int current = -1;
    std::string failure;
    for (;;) {
        float** buf = nullptr;
        int section = 0;
        // buf gets one float plane per channel, up to 4096 frames each; section is the index of
        // the link they came from.
        const long got = ov_read_float(&vf, &buf, 4096, &section);
        if (got == OV_HOLE) continue;  // a gap in the stream: skip it
        if (got < 0) { failure = "damaged audio data (code " + std::to_string(got) + ")"; break; }
        if (got == 0) break;
        const vorbis_info* vi = ov_info(&vf, section);
        if (section != current) {
            // At a link change, the resampler's tail for the previous link is written out before
            // it starts on the new rate.
            resampler.finish(pcm->samples);
            if (!vi || vi->channels < 1 || !LinkResampler::supports(vi->rate)) {
                failure = "unsupported channel count or rate";
                break;
            }
            resampler.begin(static_cast<int>(vi->rate));
            current = section;
        }
        resampler.push(buf, vi->channels, got, pcm->samples);
        // Checked after each push, so the buffer can pass the cap by at most one read's output
        // before the decode gives up.
        if (pcm->frames() > MAX_WHOLE_FRAMES) {
            failure = "longer than " + SoundMixer::durationText(MAX_WHOLE_FRAMES) + " to decode whole";
            break;
        }
    }
    // vf is cleared before any throw, so a failed decode leaves no decoder open.
    ov_clear(&vf);
    if (!failure.empty()) throw Error("Sound " + what + ": " + failure);
    resampler.finish(pcm->samples);
    return std::make_shared<Sound>(std::move(pcm), std::move(id3));
}

// The bytes are borrowed here, so a stream cannot take them over.
std::shared_ptr<Sound> Sound::fromBytes(const std::vector<uint8_t>& bytes, const std::string& what, Decoding decoding) {
    return fromBytes(bytes.data(), bytes.size(), what, decoding);
}

// A streamed sound still gets an empty SoundPcm, so pcm() always has something to refer to.
Sound::Sound(std::shared_ptr<const SoundStream> stream, SoundId3 id3)
    : _pcm(std::make_shared<SoundPcm>()), _stream(std::move(stream)), _id3(std::move(id3)) {}

int64_t Sound::frames() const { return _stream ? _stream->frames() : _pcm->frames(); }

std::shared_ptr<Sound> Sound::fromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error("Sound file cannot be read: " + path);
    // The whole file is read into memory and moved on, so a streamed sound keeps this vector.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return fromBytes(std::move(bytes), path);
}

std::shared_ptr<Sound> Sound::fromSamples(const std::vector<float>& samples, int channels, int rate) {
    if (channels < 1 || channels > 2 || !LinkResampler::supports(rate))
        throw Error("Sound samples: unsupported channel count or rate");
    // A trailing partial frame is dropped; for example, 5 samples in 2 channels give 2 frames.
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    std::vector<float> left(frames), right(frames);
    for (size_t i = 0; i < frames; ++i) {
        left[i] = samples[i * static_cast<size_t>(channels)];
        // With one channel, both indices land on the same sample, so mono is copied to both sides.
        right[i] = samples[i * static_cast<size_t>(channels) + static_cast<size_t>(channels) - 1];
    }
    auto pcm = std::make_shared<SoundPcm>();
    const float* planes[] = {left.data(), right.data()};
    LinkResampler resampler;
    resampler.begin(rate);
    resampler.push(planes, 2, static_cast<long>(frames), pcm->samples);
    resampler.finish(pcm->samples);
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
