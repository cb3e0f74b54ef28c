#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The compressed bytes of a long Ogg Vorbis sound that is decoded while it
// plays instead of whole in memory, resampled to the mixer's rate as it goes
// (see LinkResampler; its frames are frames at the mixer's rate). Shared by every
// channel that plays it; each channel reads it with its own reader.
// Clean bytes of one link (one stream's pages, whole, in order, passing their
// checksums) are read with seeks, so every start and loop plays exact frames.
// A clean chain of links is read forward only, as a whole decode reads it,
// and gives its frames exactly. Damaged bytes are only ever read forward from
// their start, skipping what cannot be read: the decoder's seeks go astray
// through damaged or foreign pages, up to writing out of bounds inside the
// Ogg library.
class SoundStream {
public:
    // Checks the headers and decodes the first part, so a stream that cannot
    // be read at all is refused here rather than heard as silence; throws
    // platform::Error naming what. Returns null when the bytes hold no frames
    // (decoded whole instead, they give what they can). Damaged bytes are
    // reported once, naming what and the damage.
    static std::shared_ptr<const SoundStream> open(const uint8_t* data, size_t size, const std::string& what);
    // The same, keeping the bytes without a copy: they are moved out of
    // `bytes` only when a stream is returned (or the open throws).
    static std::shared_ptr<const SoundStream> open(std::vector<uint8_t>& bytes, const std::string& what);

    int64_t frames() const { return _frames; }
    // Damaged bytes or a chain: read forward only, never seeking.
    bool forwardOnly() const { return _forwardOnly; }
    const std::vector<uint8_t>& bytes() const { return _bytes; }
    const std::string& what() const { return _what; }

private:
    // Keeps checked bytes of `total` frames and decodes the first part;
    // damaged ones (see ogg::Damage) and chains are read forward only.
    static std::shared_ptr<const SoundStream> make(std::vector<uint8_t>&& bytes, int64_t total, unsigned damage,
                                                   bool chained, const std::string& what);

    std::vector<uint8_t> _bytes;
    int64_t _frames = 0;
    bool _forwardOnly = false;
    std::string _what;
};

// Decodes one stream in order, seeking when asked for another frame. Used by
// the mixer on the audio thread; made on the main thread when a play starts.
// A forward-only stream is never sought: a frame behind the decoder opens it
// again at the start, and the way to a frame ahead is decoded, at most
// SKIP_FRAMES a fetch (silence meanwhile), so no call holds the audio thread
// or the mixer for long however far the frame is.
class SoundStreamReader {
public:
    static constexpr int SKIP_FRAMES = 32768;
    // Reads that fail in a row (a forward-only stream skips them) before the
    // stream is given up as damaged.
    static constexpr int MAX_FAILURES = 16;

    // Opens the stream and decodes ahead from startFrame (a forward-only one
    // only opens: the way to startFrame is decoded by fetch); throws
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

    // True once a read failed for good (a forward-only stream skips what
    // cannot be read and fails only where nothing more can be).
    bool damaged() const { return _damaged; }
    // Frames decoded so far since the reader opened, kept or skipped, at the
    // stream's own rate.
    int64_t decodedFrames() const { return _decoded; }

private:
    void openDecoder();
    void seek(int64_t frame);
    void decodeMore();

    struct State;
    std::shared_ptr<const SoundStream> _stream;
    std::unique_ptr<State> _state;
    std::vector<int16_t> _buf;  // decoded frames [_bufFrame, _bufFrame + _buf.size() / 2)
    int64_t _bufFrame = 0;
    int64_t _next = 0;          // the frame the decoder gives next
    int64_t _decoded = 0;
    bool _eof = false;
    bool _damaged = false;
};

} // namespace platform
