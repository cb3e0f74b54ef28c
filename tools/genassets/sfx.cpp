// Sound effects, synthesized to match their names.
#include "Gen.h"
#include "Synth.h"

#include <cmath>
#include <functional>

using namespace synth;

namespace {

// Fills a buffer from a per-sample function of time (mono, centred).
Buffer shape(double seconds, const std::function<double(double t, uint32_t& rng)>& f, uint32_t seed = 1) {
    Buffer b(seconds);
    uint32_t st = seed;
    for (size_t i = 0; i < b.frames(); ++i) b.add(i, static_cast<float>(f(static_cast<double>(i) / RATE, st)));
    return b;
}

double nz(uint32_t& st) {
    st = st * 1664525u + 1013904223u;
    return ((st >> 8) & 0xFFFF) / 32768.0 - 1.0;
}

std::vector<float> finish(Buffer b, double peak = 0.8) {
    normalize(b, peak);
    edgeFades(b, 1, 8);
    return b.s;
}

// Low-passed noise burst with a falling pitch body: explosions, hits.
Buffer boom(double seconds, double bodyHz, double decay, uint32_t seed) {
    double lp = 0, lp2 = 0, ph = 0;
    return shape(seconds, [&](double t, uint32_t& st) {
        double n = nz(st);
        double cut = 0.02 + 0.3 * std::exp(-t * 10);
        lp += (n - lp) * cut;
        lp2 += (lp - lp2) * cut;
        ph += (bodyHz * (0.4 + std::exp(-t * 8))) / RATE;
        return (lp2 * 2.5 + std::sin(2 * M_PI * ph) * 0.6 * std::exp(-t * 6)) * std::exp(-t * decay);
    }, seed);
}

} // namespace

// Metal clunk (something heavy set down).
static gen::Registrar se_gako("se_gako", [] {
    Buffer b = boom(0.4, 140, 12, 3);
    for (double f : {523.0, 787.0, 1190.0}) note(b, Inst::Bell, 0.0, 0.2, f, 0.25);
    return finish(b);
});

// A quick kick against a can.
static gen::Registrar se_kanakeru("se_kanakeru", [] {
    Buffer b = boom(0.15, 200, 25, 5);
    for (double f : {1250.0, 1910.0, 2630.0}) note(b, Inst::Bell, 0.01, 0.3, f, 0.3, 0.2f);
    drum(b, Drum::Tom, 0.35, 0.3);
    b.ensure(static_cast<size_t>(0.9 * RATE));
    return finish(b);
});

// A can thrown away: a clatter of bounces.
static gen::Registrar se_kansuteru("se_kansuteru", [] {
    Buffer b(1.0);
    double t = 0, gap = 0.16, v = 0.7;
    for (int i = 0; i < 6; ++i) {
        for (double f : {1400.0, 2100.0, 2900.0}) note(b, Inst::Bell, t, 0.1, f * (1 + 0.03 * i), v * 0.5, 0.3f - i * 0.1f);
        drum(b, Drum::Hat, t, v, 0, i);
        t += gap;
        gap *= 0.72;
        v *= 0.75;
    }
    return finish(b);
});

// A clean electronic beep.
static gen::Registrar se_pi("se_pi", [] {
    return finish(shape(0.16, [](double t, uint32_t&) {
        double env = std::fmin(1.0, t * 300) * (t < 0.12 ? 1.0 : std::exp(-(t - 0.12) * 60));
        return std::sin(2 * M_PI * 1760 * t) * 0.6 * env + std::sin(2 * M_PI * 3520 * t) * 0.1 * env;
    }), 0.6);
});

// A sliding metal door opening: hiss, rumble, a clack at the end.
static gen::Registrar se_door("se_sei_ge_door_op04", [] {
    double lp = 0, ph = 0;
    Buffer b = shape(1.0, [&](double t, uint32_t& st) {
        double n = nz(st);
        lp += (n - lp) * 0.08;
        ph += (60 + 30 * t) / RATE;
        double env = std::fmin(1.0, t * 8) * (t < 0.75 ? 1.0 : std::exp(-(t - 0.75) * 20));
        return (lp * 1.6 + std::sin(2 * M_PI * ph) * 0.3) * env;
    }, 9);
    Buffer clack = boom(0.2, 180, 25, 11);
    size_t off = static_cast<size_t>(0.78 * RATE);
    for (size_t i = 0; i < clack.frames(); ++i) b.add(off + i, clack.s[i * 2] * 0.8f);
    return finish(b);
});

// A punch: a thump with a short slap.
static gen::Registrar naguru("naguru", [] {
    Buffer b = boom(0.3, 110, 14, 13);
    drum(b, Drum::Snare, 0.0, 0.6);
    drum(b, Drum::Kick, 0.0, 1.0);
    return finish(b);
});

// A gunshot with a short echo.
static gen::Registrar jusei("jusei", [] {
    Buffer b = boom(0.9, 90, 7, 17);
    Buffer crack = boom(0.05, 900, 60, 19);
    for (size_t i = 0; i < crack.frames(); ++i) b.add(i, crack.s[i * 2] * 0.8f);
    reverb(b, 0.35, 60);
    return finish(b);
});

// Our turrets' shot: short and bright, played often.
static gen::Registrar a_shoot("a_shoot", [] {
    double ph = 0;
    Buffer b = shape(0.14, [&](double t, uint32_t& st) {
        ph += (1400 * std::exp(-t * 25) + 300) / RATE;
        double sq = std::fmod(ph, 1.0) < 0.5 ? 1.0 : -1.0;
        return (sq * 0.4 + nz(st) * 0.3 * std::exp(-t * 40)) * std::exp(-t * 22);
    }, 21);
    return finish(b, 0.6);
});

// A missile launch: whoosh rising.
static gen::Registrar c_shoot("c_shoot", [] {
    double lp = 0;
    Buffer b = shape(0.7, [&](double t, uint32_t& st) {
        lp += (nz(st) - lp) * (0.05 + t * 0.4);
        double env = std::fmin(1.0, t * 20) * std::exp(-t * 3.5);
        return lp * 2.0 * env;
    }, 23);
    Buffer thump = boom(0.2, 120, 18, 25);
    for (size_t i = 0; i < thump.frames(); ++i) b.add(i, thump.s[i * 2] * 0.8f);
    return finish(b);
});

// A big Santa goes down: a long explosion with bells scattering.
static gen::Registrar boss_yarareta("boss_yarareta", [] {
    Buffer b = boom(1.8, 70, 2.4, 27);
    for (int i = 0; i < 6; ++i) note(b, Inst::Bell, 0.1 + i * 0.12, 0.3, midiFreq(84 - i * 3), 0.35, i % 2 ? 0.4f : -0.4f);
    drum(b, Drum::Crash, 0.0, 0.6);
    return finish(b);
});

// A weapon placed: a confident two-note chime with a click.
static gen::Registrar mikata_setti("mikata_setti", [] {
    Buffer b(0.6);
    drum(b, Drum::Tom, 0.0, 0.5);
    note(b, Inst::Bell, 0.0, 0.2, midiFreq(79), 0.6);
    note(b, Inst::Bell, 0.08, 0.3, midiFreq(86), 0.6);
    return finish(b, 0.7);
});

// One of ours destroyed: a crunch and a sinking tone.
static gen::Registrar mikata_yarareta("mikata_yarareta", [] {
    Buffer b = boom(0.9, 100, 4.5, 29);
    double ph = 0;
    Buffer fall = shape(0.7, [&](double t, uint32_t&) {
        ph += (600 * std::exp(-t * 3)) / RATE;
        return (std::fmod(ph, 1.0) < 0.5 ? 0.3 : -0.3) * std::exp(-t * 3);
    });
    for (size_t i = 0; i < fall.frames(); ++i) b.add(i, fall.s[i * 2] * 0.6f);
    return finish(b);
});

// A placement refused: a low double buzz.
static gen::Registrar okenai("okenai", [] {
    return finish(shape(0.32, [](double t, uint32_t&) {
        bool on = t < 0.12 || (t > 0.17 && t < 0.3);
        double saw = std::fmod(t * 155, 1.0) * 2 - 1;
        return on ? saw * 0.5 : 0.0;
    }), 0.6);
});

// A Santa's shot: a soft pop, so it does not tire the ear.
static gen::Registrar teki_shoot("teki_shoot", [] {
    double ph = 0;
    return finish(shape(0.12, [&](double t, uint32_t& st) {
        ph += (700 * std::exp(-t * 30) + 200) / RATE;
        return (std::sin(2 * M_PI * ph) * 0.6 + nz(st) * 0.15) * std::exp(-t * 30);
    }, 31), 0.55);
});

// A Santa defeated: a pop and a little jingle.
static gen::Registrar teki_yarareta("teki_yarareta", [] {
    Buffer b = boom(0.45, 150, 9, 33);
    drum(b, Drum::Sleigh, 0.05, 0.9);
    note(b, Inst::Bell, 0.06, 0.15, midiFreq(88), 0.3, 0.3f);
    return finish(b);
});
