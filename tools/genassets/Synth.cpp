/*
 * Turns note names, tunes and chord names into stereo sample data at RATE. note and drum each
 * render one event sample by sample, grow the buffer as needed and mix by addition. render builds
 * a whole Song from them bar by bar: intro, repeated body, optional tail. It then cuts the buffer
 * back to its planned length and applies reverb, normalize and edgeFades in that order. parse and
 * chordNotes turn the song's text into MIDI numbers, and midiFreq turns those into hertz; noise
 * comes only from seeds, so a song renders the same each time.
 */
#include "Synth.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace synth {

// MIDI 69 is 440 Hz and every 12 steps doubles it: 81 gives 880 Hz, 57 gives 220 Hz.
double midiFreq(double m) { return 440.0 * std::pow(2.0, (m - 69) / 12.0); }

// The result is (octave + 1) * 12 plus the letter's semitone; each '#' adds one and each lowercase
// 'b' takes one away. So "C4" is 5*12+0 = 60 and "F#5" is 6*12+5+1 = 78. An empty name or one
// starting with 'R' or '-' is a rest (-1). A letter outside A..G throws, and std::stoi throws if
// no octave digits follow.
int noteNumber(const std::string& n) {
    if (n.empty() || n[0] == 'R' || n[0] == '-') return -1;
    // Semitones above C for each letter, indexed from 'A'.
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (n[0] < 'A' || n[0] > 'G') throw std::runtime_error("bad note " + n);
    int v = base[n[0] - 'A'];
    size_t i = 1;
    while (i < n.size() && (n[i] == '#' || n[i] == 'b')) v += n[i++] == '#' ? 1 : -1;
    int oct = std::stoi(n.substr(i));
    return (oct + 1) * 12 + v;
}

namespace {

// Xor-shifts and multiplies spread the seed's bits, so nearby seeds give unrelated noise streams.
uint32_t hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352d;
    x ^= x >> 15;
    x *= 0x846ca68b;
    x ^= x >> 16;
    return x;
}

// One linear congruential step on the caller's state. Bits 8..23 of the new state (0..65535) are
// scaled to the range -1 up to just under 1.
float noise(uint32_t& st) {
    st = st * 1664525u + 1013904223u;
    return ((st >> 8) & 0xFFFF) / 32768.0f - 1.0f;
}

// Rises linearly to 1 over a, falls linearly to s over d, then holds s. Once t passes dur, the
// value is multiplied by exp(-3(t-dur)/r), so r seconds after the gate it is near 5% of its held
// level.
double adsr(double t, double dur, double a, double d, double s, double r) {
    double v;
    if (t < a)
        v = t / a;
    else if (t < a + d)
        v = 1 - (1 - s) * (t - a) / d;
    else
        v = s;
    if (t > dur) v *= std::exp(-(t - dur) / r * 3.0);
    return v;
}

} // namespace

// Renders dur plus an instrument-specific release and adds into the buffer, so notes overlap
// freely. A 0.5 s Bell gives (0.5+1.2)*44100 = 74970 frames. Bell and Pluck fade by their own
// exponential decays rather than adsr, so for them dur only lengthens the tail that is rendered.
void note(Buffer& b, Inst inst, double start, double dur, double freq, double vel, float pan) {
    double release = 0.12;
    switch (inst) {
    case Inst::Bell: release = 1.2; break;
    case Inst::Pad: release = 0.5; break;
    case Inst::Pluck: release = 0.25; break;
    case Inst::Bass: release = 0.08; break;
    default: break;
    }
    // The start rounds to the nearest frame; the length truncates.
    const size_t s0 = static_cast<size_t>(std::llround(start * RATE));
    const size_t n = static_cast<size_t>((dur + release) * RATE);
    // Grows the buffer first, so add never drops any sample of this note.
    b.ensure(s0 + n + 1);
    // The phases count cycles, not radians, so fmod(phase, 1) is the position within a cycle; lp
    // holds a one-pole low-pass state.
    double phase = 0, phase2 = 0, phase3 = 0;
    double lp = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / RATE;
        double f = freq;
        double v = 0;
        switch (inst) {
        case Inst::Lead: {  // soft square with delayed vibrato
            // The vibrato is 0.4% deep at 5.5 Hz and fades in over the first third of a second.
            // Gating at 92% of dur leaves a gap between repeated notes.
            f *= 1 + 0.004 * std::sin(2 * M_PI * 5.5 * t) * std::fmin(1.0, t * 3);
            phase += f / RATE;
            double sq = std::fmod(phase, 1.0) < 0.5 ? 1.0 : -1.0;
            // Moves 18% of the way towards the square wave each sample, which rounds its edges.
            lp += (sq - lp) * 0.18;
            v = lp * 0.5 * adsr(t, dur * 0.92, 0.01, 0.1, 0.7, release);
            break;
        }
        case Inst::Flute: {
            f *= 1 + 0.005 * std::sin(2 * M_PI * 5 * t) * std::fmin(1.0, t * 2);
            phase += f / RATE;
            // |x - 0.5| peaks at both ends of the cycle; scaling by 4 and subtracting 1 gives a
            // triangle from -1 to 1.
            double tri = 4 * std::fabs(std::fmod(phase, 1.0) - 0.5) - 1;
            v = (0.7 * std::sin(2 * M_PI * phase) + 0.3 * tri) * 0.55 * adsr(t, dur * 0.95, 0.04, 0.1, 0.8, release);
            break;
        }
        case Inst::Bell: {  // two-operator FM, bright attack, long decay
            phase += f / RATE;
            // The modulator runs at 3.5 times the carrier. Its depth of 2.2 decays as exp(-4t), so
            // the tone goes from a bright clang to a near-pure sine.
            double mod = std::sin(2 * M_PI * phase * 3.5) * 2.2 * std::exp(-t * 4);
            // fmin(1, t*400) ramps in over the first 2.5 ms, so the onset does not click.
            v = std::sin(2 * M_PI * phase + mod) * 0.45 * std::exp(-t * 2.2) * std::fmin(1.0, t * 400);
            break;
        }
        case Inst::Pad: {  // two detuned saws, low-passed, slow swell
            phase += f / RATE;
            // The second saw is 0.6% sharp and beats slowly against the first.
            phase2 += f * 1.006 / RATE;
            double saw = (std::fmod(phase, 1.0) * 2 - 1) + (std::fmod(phase2, 1.0) * 2 - 1);
            lp += (saw - lp) * 0.05;
            v = lp * 0.22 * adsr(t, dur, 0.15, 0.3, 0.8, release);
            break;
        }
        case Inst::Bass: {
            phase += f / RATE;
            double tri = 4 * std::fabs(std::fmod(phase, 1.0) - 0.5) - 1;
            v = (0.6 * tri + 0.5 * std::sin(2 * M_PI * phase)) * 0.6 * adsr(t, dur * 0.9, 0.005, 0.15, 0.75, release);
            break;
        }
        case Inst::Pluck: {
            phase += f / RATE;
            // The pulse is high for 30% of each cycle.
            double sq = std::fmod(phase, 1.0) < 0.3 ? 1.0 : -1.0;
            // The filter coefficient falls from 0.45 to 0.05 as exp(-12t), so the pluck starts
            // bright and mellows.
            lp += (sq - lp) * (0.05 + 0.4 * std::exp(-t * 12));
            v = lp * 0.45 * std::exp(-t * 5) * std::fmin(1.0, t * 500);
            break;
        }
        case Inst::Organ: {
            phase += f / RATE;
            // The fundamental plus the second and third harmonics, at half and quarter level.
            v = (std::sin(2 * M_PI * phase) + 0.5 * std::sin(4 * M_PI * phase) + 0.25 * std::sin(6 * M_PI * phase)) *
                0.3 * adsr(t, dur * 0.95, 0.02, 0.05, 0.9, release);
            break;
        }
        case Inst::Brass: {
            phase += f / RATE;
            double saw = std::fmod(phase, 1.0) * 2 - 1;
            double env = adsr(t, dur * 0.9, 0.04, 0.1, 0.75, release);
            // The filter opens with the envelope, so the tone brightens on the attack and darkens
            // on the release.
            lp += (saw - lp) * (0.04 + 0.2 * env);
            v = lp * 0.5 * env;
            break;
        }
        }
        (void)phase3;
        b.add(s0 + i, static_cast<float>(v * vel), pan);
    }
}

// One hit of a fixed length per kind: Crash 1.4 s, Sleigh 0.25 s, Hat 0.06 s, the rest 0.35 s.
// Only vel and pan shape it from outside.
void drum(Buffer& b, Drum d, double start, double vel, float pan, uint32_t seed) {
    const size_t s0 = static_cast<size_t>(std::llround(start * RATE));
    double len = d == Drum::Crash ? 1.4 : d == Drum::Sleigh ? 0.25 : d == Drum::Hat ? 0.06 : 0.35;
    size_t n = static_cast<size_t>(len * RATE);
    b.ensure(s0 + n + 1);
    // The noise seed mixes the caller's seed with the start frame, so repeated hits differ from
    // each other yet repeat exactly on every render.
    uint32_t st = hash(seed * 7919 + static_cast<uint32_t>(s0));
    double phase = 0, hp = 0, prev = 0, bp = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / RATE;
        double v = 0;
        switch (d) {
        case Drum::Kick: {
            // The pitch sweeps from 160 Hz down to 50 Hz within about a tenth of a second.
            double f = 50 + 110 * std::exp(-t * 30);
            phase += f / RATE;
            v = std::sin(2 * M_PI * phase) * std::exp(-t * 9) * 0.9;
            break;
        }
        case Drum::Tom: {
            double f = 90 + 80 * std::exp(-t * 15);
            phase += f / RATE;
            v = std::sin(2 * M_PI * phase) * std::exp(-t * 8) * 0.7;
            break;
        }
        case Drum::Snare: {
            double nz = noise(st);
            phase += 190.0 / RATE;
            // A noise burst plus a 190 Hz body tone, each with a short decay.
            v = (nz * 0.6 * std::exp(-t * 18) + std::sin(2 * M_PI * phase) * 0.4 * std::exp(-t * 25)) * 0.6;
            break;
        }
        case Drum::Hat: {
            double nz = noise(st);
            // The difference of successive noise samples acts as a high-pass and leaves only the
            // hiss.
            hp = nz - prev;
            prev = nz;
            v = hp * 0.3 * std::exp(-t * 70);
            break;
        }
        case Drum::Sleigh: {  // a cluster of tiny metallic jingles
            double nz = noise(st);
            hp = nz - prev;
            prev = nz;
            bp += (hp - bp) * 0.5;
            double ring = std::sin(2 * M_PI * 5200 * t) * 0.3 + std::sin(2 * M_PI * 7300 * t) * 0.2;
            // A plain decay plus a second bump centred at 30 ms, heard as a second jingle.
            double env = std::exp(-t * 22) + 0.5 * std::exp(-std::fabs(t - 0.03) * 90);
            v = (bp * 0.5 + ring * 0.25) * env * 0.45;
            break;
        }
        case Drum::Crash: {
            double nz = noise(st);
            hp = nz - prev;
            prev = nz;
            v = hp * 0.25 * std::exp(-t * 3);
            break;
        }
        }
        b.add(s0 + i, static_cast<float>(v * vel), pan);
    }
}

// Finds the largest magnitude over both channels, floored at 1e-6 so silence does not divide by
// zero, scales it to peak and soft-clips with tanh. Dividing by tanh(1.1) maps full scale back to
// 1. With peak 0.8 the loudest sample ends near tanh(0.88)/tanh(1.1) ≈ 0.88, and quiet samples
// gain more than loud ones.
void normalize(Buffer& b, double peak) {
    float m = 1e-6f;
    for (float v : b.s) m = std::fmax(m, std::fabs(v));
    float g = static_cast<float>(peak / m);
    for (float& v : b.s) v = std::tanh(v * g * 1.1f) / std::tanh(1.1f);
}

// Adds four quieter copies of the input, delayed by roomMs times 1, 3, 5 and 7. Each copy reads
// the unchanged input and is written into a separate output. With roomMs 37 the first delay is
// 1631 frames, and the gains are amount times 1, 0.6, 0.36 and 0.216.
void reverb(Buffer& b, double amount, double roomMs) {
    const int taps[] = {1, 3, 5, 7};
    std::vector<float> out = b.s;
    for (int k = 0; k < 4; ++k) {
        // Whole frames are doubled into interleaved samples. Odd taps get one extra sample, so
        // they carry left into right and right into left.
        size_t delay = static_cast<size_t>(roomMs * taps[k] * 0.001 * RATE) * 2 + (k % 2);
        float g = static_cast<float>(amount * std::pow(0.6, k));
        for (size_t i = delay; i < out.size(); ++i) out[i] += b.s[i - delay] * g;
    }
    b.s.swap(out);
}

// Linear ramps at both ends, so the first and last frames become silent. A zero length skips its
// ramp, and a ramp longer than the buffer stops at its end.
void edgeFades(Buffer& b, double inMs, double outMs) {
    size_t fi = static_cast<size_t>(inMs * 0.001 * RATE), fo = static_cast<size_t>(outMs * 0.001 * RATE);
    size_t n = b.frames();
    for (size_t i = 0; i < fi && i < n; ++i)
        for (int c = 0; c < 2; ++c) b.s[i * 2 + c] *= static_cast<float>(i) / fi;
    for (size_t i = 0; i < fo && i < n; ++i)
        for (int c = 0; c < 2; ++c) b.s[(n - 1 - i) * 2 + c] *= static_cast<float>(i) / fo;
}

// Walks the whitespace tokens while keeping a running beat; a token without "/" lasts one beat.
// Rests move the beat on without making an event, so "E5/1 R/.5 G5/2" yields E5 at beat 0 and G5
// at beat 1.5. Events come out in beat order, and render relies on that when it stops early.
std::vector<NoteEvent> parse(const std::string& tune, double startBeat) {
    std::vector<NoteEvent> out;
    std::istringstream in(tune);
    std::string tok;
    double beat = startBeat;
    while (in >> tok) {
        if (tok == "|") continue;
        double beats = 1;
        auto slash = tok.find('/');
        std::string name = tok.substr(0, slash);
        if (slash != std::string::npos) beats = std::stod(tok.substr(slash + 1));
        int m = noteNumber(name);
        if (m >= 0) out.push_back({beat, beats, m});
        beat += beats;
    }
    return out;
}

// Takes the root from the letter and an optional '#' or 'b' at octave 3 (MIDI 48..59) and shifts
// it by octaveRoot - 48. It then adds the third (3 steps for minor, 4 for major) and the fifth,
// plus a tone 10 steps up if the name contains '7'. For "G7" at 36: 55-48+36 = 43, giving {43, 47,
// 50, 53}. The name must not be empty.
std::vector<int> chordNotes(const std::string& name, int octaveRoot) {
    int root = noteNumber(std::string(1, name[0]) + (name.size() > 1 && (name[1] == '#' || name[1] == 'b')
                                                          ? std::string(1, name[1])
                                                          : std::string()) + "3");
    size_t i = 1 + (name.size() > 1 && (name[1] == '#' || name[1] == 'b'));
    std::string q = name.substr(i);
    bool minor = !q.empty() && q[0] == 'm';
    bool seventh = q.find('7') != std::string::npos;
    root = root - 48 + octaveRoot;
    while (root >= octaveRoot + 12) root -= 12;
    std::vector<int> n{root, root + (minor ? 3 : 4), root + 7};
    if (seventh) n.push_back(root + (minor ? 10 : 10));
    return n;
}

namespace {
std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> w;
    std::istringstream in(s);
    std::string t;
    while (in >> t)
        if (t != "|") w.push_back(t);
    return w;
}
} // namespace

// Places the intro, repeats times the body and the tail on one beat grid, turned into seconds by
// spb, so the loop point lands exactly at introBeats. The body length comes from the chord count,
// not the melody. At 120 bpm, 2 intro bars and 8 chords in 4/4 played twice give 8 + 32*2 = 72
// beats = 36 s.
std::vector<float> render(const Song& S) {
    const double spb = 60.0 / S.bpm;
    const auto body = parse(S.melody);
    const auto counter = parse(S.counter);
    const auto bodyChords = words(S.chords);
    const auto introChords = words(S.introChords);
    const int introBeats = S.introBars * S.beatsPerBar;
    const int bodyBars = static_cast<int>(bodyChords.size());
    const int bodyBeats = bodyBars * S.beatsPerBar;
    const double totalBeats = introBeats + bodyBeats * S.repeats + S.tailBeats;
    Buffer b(totalBeats * spb + 0.01);
    // Keeps the planned length before notes extend the buffer, so it can be cut back later.
    const size_t length = b.frames();

    auto harmonyBar = [&](const std::string& ch, double bar0, double vel) {
        auto notes = chordNotes(ch, 52 + S.transpose);
        if (S.arpeggio) {
            int steps = S.beatsPerBar * 2;
            for (int k = 0; k < steps; ++k) {
                // Eighth-note steps pick triad tones 0,1,1,2,2,0,0,1, because odd steps round
                // their index up. Every fourth step sounds an octave higher, and the pan
                // alternates between ±0.3.
                int m = notes[(k % 2 == 0 ? k / 2 : (k / 2 + 1)) % notes.size()] + (k % 4 == 3 ? 12 : 0);
                note(b, S.harmony, (bar0 + k * 0.5) * spb, 0.45 * spb, midiFreq(m), vel * 0.8, (k % 2) ? 0.3f : -0.3f);
            }
        } else {
            // Held chord: each tone lasts 98% of the bar, panned from -0.3 in steps of 0.25.
            for (size_t k = 0; k < notes.size(); ++k)
                note(b, S.harmony, bar0 * spb, S.beatsPerBar * spb * 0.98, midiFreq(notes[k]), vel * 0.55,
                     static_cast<float>(k) * 0.25f - 0.3f);
        }
        // bass: root on the bar, fifth on the middle beat
        int root = chordNotes(ch, 36 + S.transpose)[0];
        // A short root at the start of the bar: 60% of the bar in 3/4, 45% in 4/4.
        note(b, Inst::Bass, bar0 * spb, S.beatsPerBar * spb * (S.beatsPerBar == 3 ? 0.6 : 0.45), midiFreq(root),
             vel);
        // The fifth falls on beat index 2, the third beat in both metres.
        if (S.beatsPerBar == 4)
            note(b, Inst::Bass, (bar0 + 2) * spb, 1.8 * spb, midiFreq(root + 7), vel * 0.8);
        else
            note(b, Inst::Bass, (bar0 + 2) * spb, 0.9 * spb, midiFreq(root + 7), vel * 0.7);
    };
    // Style 3 plays sleigh bells only, on every beat and off-beat. Otherwise the kick falls on the
    // first beat, and style 2 in 4/4 adds beat 3 and the off-beat after beat 4. The snare takes
    // beats 2 and 4 in 4/4, or beat 3 for style 2 in 3/4. Hats play on every beat and off-beat,
    // and odd bars add a sleigh shake on the last off-beat.
    auto drumsBar = [&](double bar0, int style, double vel, int barIndex) {
        const int B = S.beatsPerBar;
        for (int k = 0; k < B; ++k) {
            double t = (bar0 + k) * spb;
            if (style == 3) {
                drum(b, Drum::Sleigh, t, vel * 0.7, 0.4f, barIndex * 16 + k);
                drum(b, Drum::Sleigh, t + spb / 2, vel * 0.45, 0.4f, barIndex * 16 + k + 8);
                continue;
            }
            if (k == 0 || (style == 2 && B == 4 && k == 2)) drum(b, Drum::Kick, t, vel);
            if (style == 2 && B == 4 && k == 3) drum(b, Drum::Kick, t + spb / 2, vel * 0.6);
            if ((B == 4 && (k == 1 || k == 3)) || (B == 3 && k == 2 && style == 2)) drum(b, Drum::Snare, t, vel * 0.7);
            drum(b, Drum::Hat, t, vel * 0.5, 0.3f, k);
            drum(b, Drum::Hat, t + spb / 2, vel * 0.35, 0.3f, k + 5);
            if (style >= 1 && k == B - 1 && barIndex % 2 == 1) drum(b, Drum::Sleigh, t + spb / 2, vel * 0.5, -0.3f, k);
        }
    };

    // intro: chords (and an optional tune) before the loop point
    for (int bar = 0; bar < S.introBars; ++bar) {
        // Intro chords cycle; with none given, the intro holds the first body chord. The body's
        // chord list must not be empty.
        const std::string& ch = introChords.empty() ? bodyChords[0] : introChords[bar % introChords.size()];
        harmonyBar(ch, bar * S.beatsPerBar, 0.7);
        // Driving or sleigh drums enter halfway through the intro by integer division, so a 3-bar
        // intro starts them at bar 1.
        if (S.drums >= 2 && bar >= S.introBars / 2) drumsBar(bar * S.beatsPerBar, S.drums, 0.6, bar);
    }
    for (const auto& e : parse(S.introMelody))
        note(b, S.lead, e.beat * spb, e.beats * spb, midiFreq(e.midi + S.transpose), 0.6, -0.1f);

    for (int r = 0; r < S.repeats; ++r) {
        double base = introBeats + r * bodyBeats;
        for (int bar = 0; bar < bodyBars; ++bar) {
            harmonyBar(bodyChords[bar], base + bar * S.beatsPerBar, 0.75);
            // Light drums play softer on the first pass only.
            if (S.drums) drumsBar(base + bar * S.beatsPerBar, S.drums, r == 0 && S.drums == 1 ? 0.5 : 0.7, bar);
        }
        for (const auto& e : body) {
            // Because events are in beat order, this break drops every note past the body.
            if (e.beat >= bodyBeats) break;
            note(b, S.lead, (base + e.beat) * spb, e.beats * spb, midiFreq(e.midi + S.transpose), 0.85, -0.05f);
        }
        for (const auto& e : counter) {
            if (e.beat >= bodyBeats) break;
            note(b, S.counterInst, (base + e.beat) * spb, e.beats * spb, midiFreq(e.midi + S.transpose), 0.45, 0.35f);
        }
    }
    // The tail holds the last chord for 70% of tailBeats, adds a bell two octaves above its root
    // and a bass root, and ends with a crash.
    if (S.tailBeats > 0) {
        double base = introBeats + S.repeats * bodyBeats;
        auto notes = chordNotes(bodyChords.back(), 52 + S.transpose);
        for (int m : notes) note(b, S.harmony, base * spb, S.tailBeats * spb * 0.7, midiFreq(m), 0.5);
        note(b, Inst::Bell, base * spb, S.tailBeats * spb * 0.5, midiFreq(notes[0] + 24), 0.5);
        note(b, Inst::Bass, base * spb, S.tailBeats * spb * 0.6, midiFreq(chordNotes(bodyChords.back(), 36)[0]), 0.7);
        drum(b, Drum::Crash, base * spb, 0.5);
    }
    // Notes ringing past the end are cut, so the loop stays the planned length.
    b.s.resize(length * 2);
    // The effects run after the cut, so their echoes never extend the length. Normalize follows
    // reverb so the peak includes the echoes, and the fades come last so no gain undoes them.
    reverb(b, 0.22);
    normalize(b, 0.8);
    // A one-shot song ends on a 400 ms fade; a looping song gets only 4 ms, enough to avoid a
    // click at the seam.
    edgeFades(b, 2, S.tailBeats > 0 ? 400 : 4);
    return b.s;
}

} // namespace synth
