#pragma once
#include <cstdint>
#include <vector>

namespace platform {

// Turns the decoded frames of one link of an Ogg stream, at the link's own
// rate, into interleaved stereo 16-bit frames at the mixer's rate, a packet
// at a time. Frame j of the output is the link's sound at time j / RATE:
// source frame j * rate / RATE, drawn linearly towards the next one; the
// link's last frame stands for any past its end. Whole and streamed decodes
// both go through it, so they give the same samples, and frame j is the same
// place in the track whether it is reached from the start or by a seek.
class LinkResampler {
public:
    // The rates a link may have.
    static constexpr int MIN_RATE = 1000;
    static constexpr int MAX_RATE = 384000;
    static bool supports(long rate) { return rate >= MIN_RATE && rate <= MAX_RATE; }

    // Frames at the mixer's rate that `frames` frames at `rate` give.
    static int64_t outputFrames(int64_t frames, int rate);
    // Frames at `rate` that `frames` frames at the mixer's rate need.
    static int64_t sourceFrames(int64_t frames, int rate);
    // The source frame that output frame `frame` starts from.
    static int64_t sourceFrameOf(int64_t frame, int rate);

    // Starts a link at `rate` (see supports) at its output frame `first`; the
    // first source frame then given is sourceFrameOf(first, rate).
    void begin(int rate, int64_t first = 0);
    // The link's next source frames (channels as the decoder gives them:
    // the first is left, the second right, a mono link both): appends the
    // output frames they complete to out and returns how many. The frames
    // made so far never pass outputFrames() of the frames pushed so far, so
    // a link ends with exactly its length whatever its rate and length.
    long push(const float* const* pcm, int channels, long frames, std::vector<int16_t>& out);
    // The link ended after the last frame pushed: appends the output frames
    // still owed up to its length and returns how many.
    long finish(std::vector<int16_t>& out);
    // Whether a link is begun and not yet finished.
    bool active() const { return _rate > 0; }
    int rate() const { return _rate; }

private:
    // Source frames kept from earlier pushes. Held back to its length, the
    // next output frame may start up to MAX_RATE / (2 * RATE) + 1 frames
    // before the last one pushed, and needs the frame after it.
    static constexpr int KEPT = 8;

    int _rate = 0;
    int64_t _next = 0;       // the output frame given next
    int64_t _source = 0;     // the source frame pushed next
    float _kept[KEPT][2] = {}; // source frame f at f % KEPT, for the last KEPT pushed
    bool _hasLast = false;
};

} // namespace platform
