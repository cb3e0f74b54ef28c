// Feeds arbitrary bytes to the Ogg Vorbis reader, as the pack's music and the
// embedded effects are read, decoded whole and streamed, and plays what it
// gives through a mixer with no device: from the start, looped from near its
// end, and from places within it. The reader must either give a sound whose
// samples are whole stereo frames and whose length its bytes can hold, or
// throw platform::Error; a play must stay within full scale and end when its
// loops are done. A stream's reader is also driven by hand, from its middle
// and back to its start: whatever the bytes (damaged ones are read forward
// only), opening it decodes nothing on the way to a later start, and no
// fetch decodes more than a bounded part. Every decoder the reader opens is
// cleared by the end of the input.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "platform/sound/LinkResampler.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundMixer.h"
#include "platform/sound/SoundStream.h"
#include "platform/system/PlatformError.h"
#include "platform/system/Report.h"

namespace {

using platform::SoundMixer;

// No audio packet gives more than half of the largest block (8192 samples),
// and every packet takes at least one byte; a link at the lowest rate is
// resampled up to the mixer's, which multiplies its frames.
constexpr std::int64_t MAX_FRAMES_PER_BYTE =
    4096 * (SoundMixer::RATE + platform::LinkResampler::MIN_RATE - 1) / platform::LinkResampler::MIN_RATE;

void pullChecked(SoundMixer& mixer, int frames) {
    static std::vector<float> out;
    out.resize(static_cast<std::size_t>(2 * frames));
    mixer.mix(out.data(), frames);
    for (float v : out)
        if (!std::isfinite(v) || std::fabs(v) >= 1.0f) std::abort();
}

// Plays from startFrame with loops plays and pulls in uneven pieces until the
// play must have ended, or for at most budget frames.
void play(const platform::Sound& sound, std::int64_t startFrame, int loops, std::int64_t budget) {
    auto mixer = SoundMixer::create();
    auto channel = sound.play(static_cast<double>(startFrame) * 1000.0 / SoundMixer::RATE, loops, {}, mixer);
    if (!channel) std::abort();
    const std::int64_t left = std::max<std::int64_t>(0, sound.frames() - startFrame);
    const std::int64_t needed = left * std::max(1, loops) + 1;
    const int pieces[] = {777, 1, 4096, 333};
    std::int64_t pulled = 0;
    for (int k = 0; pulled < std::min(needed, budget); ++k) {
        const int n = pieces[k % 4];
        pullChecked(*mixer, n);
        pulled += n;
    }
    if (needed <= budget && mixer->playingCount() != 0) std::abort();
    mixer->dispatchCompletions();
}

void check(const std::shared_ptr<platform::Sound>& sound, std::size_t size) {
    if (!sound || sound->pcm().samples.size() % 2 != 0 || sound->frames() < 0) std::abort();
    if (!std::isfinite(sound->length()) || sound->length() < 0) std::abort();
    if (sound->frames() > MAX_FRAMES_PER_BYTE * static_cast<std::int64_t>(size)) std::abort();
    const std::int64_t frames = sound->frames();
    constexpr std::int64_t BUDGET = SoundMixer::RATE / 4;
    play(*sound, 0, 1, BUDGET);
    // Across the end and back to the start frame, twice: a seek at the end.
    play(*sound, std::max<std::int64_t>(0, frames - 2000), 3, BUDGET);
    play(*sound, frames / 2, 2, 5000);
    play(*sound, frames + 10, 2, 5000);
}

// One fetch decodes at most the way it may skip and one more block.
constexpr std::int64_t MAX_DECODED_PER_FETCH = platform::SoundStreamReader::SKIP_FRAMES + 4096;

void fetchChecked(platform::SoundStreamReader& reader, std::int64_t& frame, int want) {
    const std::int64_t before = reader.decodedFrames();
    const std::int16_t* data = nullptr;
    const int n = reader.fetch(frame, want, &data);
    if (n < 1 || n > want || !data) std::abort();
    if (reader.decodedFrames() - before > MAX_DECODED_PER_FETCH) std::abort();
    frame += n;
}

void readByHand(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    std::shared_ptr<const platform::SoundStream> stream;
    try {
        stream = platform::SoundStream::open(bytes, "fuzz");
    } catch (const platform::Error&) {
        return;
    }
    if (!stream) return;
    const std::int64_t middle = stream->frames() / 2;
    platform::SoundStreamReader reader(stream, middle);
    if (stream->forwardOnly() && middle > 0 && reader.decodedFrames() != 0) std::abort();
    std::int64_t frame = middle;
    for (int k = 0; k < 64 && frame < stream->frames(); ++k) fetchChecked(reader, frame, 1024);
    frame = 0;
    for (int k = 0; k < 8 && frame < stream->frames(); ++k) fetchChecked(reader, frame, 777);
}

// The decoders opened and not yet cleared. One never cleared that decoded
// nothing holds only what ov_open_callbacks allocated, which the leak checks
// let go (fuzz/lsan.supp), so it is caught here.
std::set<const OggVorbis_File*> openDecoders;

} // namespace

// The reader's calls into the Ogg library come here (fuzz/CMakeLists.txt
// links this target with --wrap for both).
extern "C" int __real_ov_open_callbacks(void*, OggVorbis_File*, const char*, long, ov_callbacks);
extern "C" int __real_ov_clear(OggVorbis_File*);

extern "C" int __wrap_ov_open_callbacks(void* source, OggVorbis_File* vf, const char* initial, long ibytes,
                                        ov_callbacks callbacks) {
    const int rc = __real_ov_open_callbacks(source, vf, initial, ibytes, callbacks);
    if (rc == 0 && !openDecoders.insert(vf).second) {
        std::fprintf(stderr, "An Ogg decoder opened again without ov_clear\n");
        std::abort();
    }
    return rc;
}

extern "C" int __wrap_ov_clear(OggVorbis_File* vf) {
    openDecoders.erase(vf);
    return __real_ov_clear(vf);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A damaged length is reported; thousands of such lines a second would
    // only slow the run.
    platform::setReportSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (auto decoding : {platform::Sound::Decoding::Auto, platform::Sound::Decoding::Stream}) {
        std::shared_ptr<platform::Sound> sound;
        try {
            sound = platform::Sound::fromBytes(data, size, "fuzz", decoding);
        } catch (const platform::Error&) {
            continue;
        }
        check(sound, size);
    }
    readByHand(data, size);
    if (!openDecoders.empty()) {
        std::fprintf(stderr, "%zu Ogg decoder(s) opened and never cleared (ov_clear)\n", openDecoders.size());
        std::abort();
    }
    return 0;
}
