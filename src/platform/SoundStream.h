#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The compressed bytes of a long Ogg Vorbis sound (one link at the mixer's
// rate) that is decoded while it plays instead of whole in memory. Shared by
// every channel that plays it; each channel reads it with its own reader.
class SoundStream {
public:
    // Checks the headers and decodes the first part, so a damaged stream is
    // refused here rather than heard as silence; throws platform::Error
    // naming what. Returns null when the bytes are not one link at the
    // mixer's rate (such sounds are decoded whole instead).
    static std::shared_ptr<const SoundStream> open(const uint8_t* data, size_t size, const std::string& what);
    // The same, keeping the bytes without a copy: they are moved out of
    // `bytes` only when a stream is returned (or the open throws).
    static std::shared_ptr<const SoundStream> open(std::vector<uint8_t>& bytes, const std::string& what);

    int64_t frames() const { return _frames; }
    const std::vector<uint8_t>& bytes() const { return _bytes; }
    const std::string& what() const { return _what; }

private:
    // Keeps checked bytes of `total` frames and decodes the first part.
    static std::shared_ptr<const SoundStream> make(std::vector<uint8_t>&& bytes, int64_t total, const std::string& what);

    std::vector<uint8_t> _bytes;
    int64_t _frames = 0;
    std::string _what;
};

// Decodes one stream in order, seeking when asked for another frame. Used by
// the mixer on the audio thread; made on the main thread when a play starts.
class SoundStreamReader {
public:
    // Opens the stream and decodes ahead from startFrame; throws
    // platform::Error when the stream cannot be opened.
    SoundStreamReader(std::shared_ptr<const SoundStream> stream, int64_t startFrame);
    ~SoundStreamReader();
    SoundStreamReader(const SoundStreamReader&) = delete;
    SoundStreamReader& operator=(const SoundStreamReader&) = delete;

    // Interleaved stereo 16-bit frames from `frame` on: sets *data and returns
    // how many are there (at least 1 and at most `want` while frame is inside
    // the sound). Past damaged or missing data the sound reads as silence, so
    // positions stay those of its announced length.
    int fetch(int64_t frame, int want, const int16_t** data);

    bool damaged() const { return _damaged; }

private:
    void decodeMore();

    struct State;
    std::shared_ptr<const SoundStream> _stream;
    std::unique_ptr<State> _state;
    std::vector<int16_t> _buf;  // decoded frames [_bufFrame, _bufFrame + _buf.size() / 2)
    int64_t _bufFrame = 0;
    int64_t _next = 0;          // the frame the decoder gives next
    bool _eof = false;
    bool _damaged = false;
};

} // namespace platform
