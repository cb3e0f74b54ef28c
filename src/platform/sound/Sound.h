#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/SoundTransform.h"

namespace platform {

class SoundChannel;
class SoundMixer;
class SoundStream;

// Decoded sound data: interleaved stereo 16-bit samples at SoundMixer::RATE.
struct SoundPcm {
    std::vector<int16_t> samples;
    int64_t frames() const { return static_cast<int64_t>(samples.size() / 2); }
};

// The song name and artist of a sound (its TITLE and ARTIST comments).
struct SoundId3 {
    std::string songName;
    std::string artist;
};

// A sound, played at the mixer's rate whatever its own (see LinkResampler).
// Short sounds are decoded whole into memory; long ones (music) keep their
// compressed bytes and are decoded while they play. Either way positions and
// offsets are exact frames at the mixer's rate of the same samples (for
// damaged long ones, which are only read forward, of what can be read).
class Sound {
public:
    enum class Decoding { Auto, Whole, Stream };
    // Sounds at least this long are streamed when decoding is Auto.
    static constexpr double STREAM_FROM_MS = 5000;
    // The longest sound decoded whole: a minute, 10.6 MB of samples. Auto
    // decodes whole only what both its pages and its packets say is shorter
    // than STREAM_FROM_MS, so a track never comes near it; it stops bytes
    // that hold more than they say from filling memory.
    static constexpr double MAX_WHOLE_MS = 60000;

    // Ogg Vorbis bytes at any rate the resampler supports; throws
    // platform::Error naming what is wrong.
    static std::shared_ptr<Sound> fromBytes(const uint8_t* data, size_t size, const std::string& what = "sound",
                                            Decoding decoding = Decoding::Auto);
    static std::shared_ptr<Sound> fromBytes(const std::vector<uint8_t>& bytes, const std::string& what = "sound",
                                            Decoding decoding = Decoding::Auto);
    // The same; a streamed sound keeps these bytes instead of a copy.
    static std::shared_ptr<Sound> fromBytes(std::vector<uint8_t>&& bytes, const std::string& what = "sound",
                                            Decoding decoding = Decoding::Auto);
    // A local Ogg Vorbis file.
    static std::shared_ptr<Sound> fromFile(const std::string& path);
    // Raw samples (interleaved, 1 or 2 channels, any rate); float values -1..1.
    static std::shared_ptr<Sound> fromSamples(const std::vector<float>& samples, int channels, int rate);

    // Length in milliseconds.
    double length() const;
    int64_t frames() const;
    const SoundId3& id3() const { return _id3; }
    // The decoded samples; empty for a streamed sound.
    const SoundPcm& pcm() const { return *_pcm; }
    bool isStreamed() const { return _stream != nullptr; }

    // Plays from startMs with loops plays in all (0 and 1 both mean one play;
    // each loop starts again at startMs). Null when every channel is in use.
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0,
                                       const SoundTransform& transform = SoundTransform(),
                                       const std::shared_ptr<SoundMixer>& mixer = nullptr) const;

    explicit Sound(std::shared_ptr<const SoundPcm> pcm, SoundId3 id3 = {})
        : _pcm(std::move(pcm)), _id3(std::move(id3)) {}
    Sound(std::shared_ptr<const SoundStream> stream, SoundId3 id3);

private:
    // data/size are the bytes; owned, when given, holds them and may be
    // taken by a stream.
    static std::shared_ptr<Sound> decode(const uint8_t* data, size_t size, std::vector<uint8_t>* owned,
                                         const std::string& what, Decoding decoding);
    std::shared_ptr<const SoundPcm> _pcm;
    std::shared_ptr<const SoundStream> _stream;
    SoundId3 _id3;
};

} // namespace platform
