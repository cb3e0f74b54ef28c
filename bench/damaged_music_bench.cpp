// The title track (bgm_04 of the built pack) in the damaged forms a bad copy
// carries: a page failing its checksum, a page cut short, a second stream
// chained after it, and the track repeated to 29 minutes with a page failing
// its checksum; and at other rates, as a track replaced by hand may be: its
// samples as a 48000 Hz stream, that repeated to 29 minutes, and the track
// with them chained after it as a 22050 Hz stream. For each: the calling thread's processor time to open the
// sound and start it (as the game does when the music starts), the longest
// mix of one device buffer (the audio side) over the first ten seconds, the
// share of those seconds that sound, and the process's peak resident memory
// so far. Processor time, not the clock, so that a busy machine does not
// blur the figures.
#include <benchmark/benchmark.h>
#include <ogg/ogg.h>
#include <sys/resource.h>

#include <algorithm>
#include <ctime>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "game/AssetLoader.h"
#include "game/MyAssets.h"
#include "OggWriter.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundMixer.h"
#include "platform/sound/SoundStream.h"
#include "platform/system/Report.h"

namespace {

using platform::SoundMixer;
using Bytes = std::vector<std::uint8_t>;

Bytes titleTrack() {
    const std::string exe = GX_GAME_EXE;
    game::AssetLoader loader;
    loader.load(exe.substr(0, exe.find_last_of('/')) + "/" + game::MyAssets::RESOURCE_PATH);
    return loader.getBytes("bgm_04");
}

struct Page {
    Bytes bytes;
    std::size_t bodyAt() const { return 27 + bytes[26]; }
    std::int64_t granule() const {
        std::int64_t g = 0;
        std::memcpy(&g, bytes.data() + 6, 8);
        return g;
    }
};

std::vector<Page> pagesOf(const Bytes& b) {
    std::vector<Page> out;
    for (std::size_t at = 0; at + 27 <= b.size();) {
        std::size_t body = 0;
        for (int i = 0; i < b[at + 26]; ++i) body += b[at + 27 + i];
        const std::size_t len = 27 + b[at + 26] + body;
        out.push_back({Bytes(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + len))});
        at += len;
    }
    return out;
}

// Writes the page's checksum again after a change to its header.
void reseal(Page& p) {
    ogg_page og{p.bytes.data(), static_cast<long>(p.bodyAt()), p.bytes.data() + p.bodyAt(),
                static_cast<long>(p.bytes.size() - p.bodyAt())};
    ogg_page_checksum_set(&og);
}

Bytes join(const std::vector<Page>& pages) {
    Bytes out;
    for (const auto& p : pages) out.insert(out.end(), p.bytes.begin(), p.bytes.end());
    return out;
}

Bytes badChecksum(std::vector<Page> pages) {
    auto& p = pages[pages.size() / 2];
    p.bytes[p.bodyAt() + 10] ^= 0x5A;
    return join(pages);
}

Bytes cutPage(std::vector<Page> pages) {
    auto& p = pages[pages.size() / 2];
    p.bytes.resize(p.bodyAt() + (p.bytes.size() - p.bodyAt()) / 2);
    return join(pages);
}

Bytes chained(const Bytes& track) {
    auto second = pagesOf(track);
    for (auto& p : second) {
        const std::uint32_t serial = 0x5EC0D;
        std::memcpy(p.bytes.data() + 14, &serial, 4);
        reseal(p);
    }
    Bytes out = track;
    const Bytes more = join(second);
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

// The audio pages again and again to 29 minutes at the stream's rate, renumbered.
Bytes longForm(const std::vector<Page>& pages, int rate) {
    std::size_t heads = 0;
    while (heads < pages.size() && pages[heads].granule() == 0) ++heads;
    const std::int64_t total = pages.back().granule();
    const std::int64_t reps = std::int64_t(29) * 60 * rate / total;
    std::vector<Page> out(pages.begin(), pages.begin() + static_cast<long>(heads));
    std::uint32_t seq = static_cast<std::uint32_t>(heads);
    for (std::int64_t r = 0; r < reps; ++r)
        for (std::size_t i = heads; i < pages.size(); ++i) {
            Page p = pages[i];
            const std::int64_t g = p.granule() < 0 ? p.granule() : p.granule() + r * total;
            std::memcpy(p.bytes.data() + 6, &g, 8);
            std::memcpy(p.bytes.data() + 18, &seq, 4);
            ++seq;
            const bool last = r == reps - 1 && i == pages.size() - 1;
            p.bytes[5] = static_cast<std::uint8_t>((p.bytes[5] & ~4) | (last ? 4 : 0));
            reseal(p);
            out.push_back(std::move(p));
        }
    return join(out);
}

Bytes longBadChecksum(const std::vector<Page>& pages) {
    return badChecksum(pagesOf(longForm(pages, SoundMixer::RATE)));
}

// The track's samples encoded as a stream at `rate` (it plays faster or
// slower, but its bytes are a track at that rate like any other).
Bytes atRate(const Bytes& track, int rate) {
    auto stream = platform::SoundStream::open(track.data(), track.size(), "bgm_04");
    platform::SoundStreamReader reader(stream, 0);
    oggwriter::Settings settings;
    settings.rate = rate;
    settings.serial = rate;
    Bytes out;
    std::int64_t at = 0;
    oggwriter::encode(
        settings, static_cast<std::size_t>(stream->frames()),
        [&](float** buf, std::size_t, std::size_t count) {
            for (std::size_t i = 0; i < count;) {
                const std::int16_t* pcm = nullptr;
                const int n = reader.fetch(at, static_cast<int>(count - i), &pcm);
                for (int k = 0; k < n; ++k, ++i) {
                    buf[0][i] = static_cast<float>(pcm[2 * k]) / 32768.0f;
                    buf[1][i] = static_cast<float>(pcm[2 * k + 1]) / 32768.0f;
                }
                at += n;
            }
        },
        [&out](const unsigned char* bytes, long size) { out.insert(out.end(), bytes, bytes + size); });
    return out;
}

double threadMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

double peakRssMb() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return static_cast<double>(ru.ru_maxrss) / 1024.0;
}

void playForm(benchmark::State& st, Bytes (*make)(const Bytes&)) {
    platform::setReportSink([](const std::string&) {});
    const Bytes bytes = make(titleTrack());
    double startMs = 0, worstMixMs = 0, sounding = 0;
    constexpr int BUFFER = 1024, SECONDS = 10;
    for (auto _ : st) {
        auto mixer = SoundMixer::create();
        const double t0 = threadMs();
        auto sound = platform::Sound::fromBytes(Bytes(bytes), "bgm_04");
        auto channel = sound->play(0, 0, {}, mixer);
        startMs = threadMs() - t0;
        std::vector<float> out(2 * BUFFER);
        int windows = 0, loud = 0;
        for (int done = 0; done < SECONDS * SoundMixer::RATE; done += BUFFER, ++windows) {
            const double m0 = threadMs();
            mixer->mix(out.data(), BUFFER);
            worstMixMs = std::max(worstMixMs, threadMs() - m0);
            float peak = 0;
            for (float v : out) peak = std::max(peak, std::fabs(v));
            loud += peak > 0.001f;
        }
        sounding = static_cast<double>(loud) / windows;
    }
    st.counters["start_ms"] = startMs;
    st.counters["worst_mix_ms"] = worstMixMs;
    st.counters["sounding"] = sounding;
    st.counters["peak_rss_mb"] = peakRssMb();
    platform::setReportSink(nullptr);
}

Bytes clean(const Bytes& b) { return b; }
Bytes formBadChecksum(const Bytes& b) { return badChecksum(pagesOf(b)); }
Bytes formCutPage(const Bytes& b) { return cutPage(pagesOf(b)); }
Bytes formLong(const Bytes& b) { return longBadChecksum(pagesOf(b)); }
Bytes formAt48000(const Bytes& b) { return atRate(b, 48000); }
Bytes formLongAt48000(const Bytes& b) { return longForm(pagesOf(atRate(b, 48000)), 48000); }
Bytes formChain22050(const Bytes& b) {
    Bytes out = b;
    const Bytes link = atRate(b, 22050);
    out.insert(out.end(), link.begin(), link.end());
    return out;
}

} // namespace

BENCHMARK_CAPTURE(playForm, clean, clean)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(playForm, bad_checksum, formBadChecksum)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(playForm, cut_page, formCutPage)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(playForm, chained, chained)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(playForm, long_bad_checksum, formLong)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(playForm, at_48000, formAt48000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(playForm, long_at_48000, formLongAt48000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(playForm, chain_22050, formChain22050)->Iterations(3)->Unit(benchmark::kMillisecond);
