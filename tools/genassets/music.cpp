// The music tracks: short arrangements of public-domain carols and folk
// tunes. Each track's loop point (the game's loop table) is the end of its
// intro, on a bar line: bpm = intro beats * 60000 / loop point.
#include "Gen.h"
#include "Synth.h"
#include "game/common/MusicLoopPoints.h"

#include <algorithm>
#include <cmath>

using namespace synth;

namespace {

double bpmFor(int introBeats, const char* id) {
    return introBeats * 60000.0 / game::music_loops::loopPointOf(id);
}

// Jingle Bells (J. Pierpont, 1857), chorus and verse, in G.
const char* JINGLE_CHORUS =
    "B4 B4 B4/2 | B4 B4 B4/2 | B4 D5 G4/1.5 A4/.5 | B4/4 | C5 C5 C5/1.5 C5/.5 | C5 B4 B4 B4/.5 B4/.5 | "
    "B4 A4 A4 B4 | A4/2 D5/2 | B4 B4 B4/2 | B4 B4 B4/2 | B4 D5 G4/1.5 A4/.5 | B4/4 | C5 C5 C5/1.5 C5/.5 | "
    "C5 B4 B4 B4/.5 B4/.5 | D5 D5 C5 A4 | G4/4";
const char* JINGLE_CHORUS_CHORDS = "G G G G C G A7 D7 G G G G C G D7 G";
const char* JINGLE_VERSE =
    "D4 B4 A4 G4 | D4/3 D4/.5 D4/.5 | D4 B4 A4 G4 | E4/4 | E4 C5 B4 A4 | F#4/4 | D5 D5 C5 A4 | B4/4 | "
    "D4 B4 A4 G4 | D4/4 | D4 B4 A4 G4 | E4/3 E4 | E4 C5 B4 A4 | D5 D5 D5 D5 | E5 D5 C5 A4 | G4/2 D5/2";
const char* JINGLE_VERSE_CHORDS = "G G G C C D D7 G G G G C C D D7 G";

} // namespace

// Jolly Old Saint Nicholas (traditional): a relaxed talk between friends.
static gen::Registrar bgm01("bgm_01", [] {
    Song s;
    s.beatsPerBar = 4;
    s.introBars = 1;
    s.bpm = bpmFor(4, "bgm_01");
    s.introChords = "C";
    s.introMelody = "R/2 G4/.5 A4/.5 B4";
    s.melody = "G4 G4 G4 G4 | F4 F4 F4/2 | E4 E4 E4 E4 | G4/4 | C5 C5 C5 C5 | B4 B4 B4/2 | A4 A4 A4 A4 | D5/4 | "
               "G4 G4 G4 G4 | F4 F4 F4/2 | E4 E4 E4 E4 | G4/2 C5/2 | A4 A4 B4 B4 | C5 B4 A4 G4 | F4 E4 D4 G4 | C4/4";
    s.chords = "C G7 C C F C G G7 C G7 C C F C G7 C";
    s.lead = Inst::Flute;
    s.harmony = Inst::Pluck;
    s.arpeggio = true;
    s.drums = 3;
    s.repeats = 1;
    return render(s);
});

// God Rest Ye Merry, Gentlemen (traditional), driving, for battle.
static gen::Registrar bgm02("bgm_02", [] {
    Song s;
    s.bpm = 152;
    s.beatsPerBar = 4;
    s.melody = "R/3 E4 | E4 B4 B4 A4 | G4 F#4 E4 D4 | E4 F#4 G4 A4 | B4/3 E4 | E4 B4 B4 A4 | G4 F#4 E4 D4 | "
               "E4 F#4 G4 A4 | B4/3 B4 | C5 A4 B4 C5 | D5 E5 B4 A4 | G4 E4 F#4 G4 | A4/2 G4 A4 | B4/2 C5 B4 | "
               "B4 A4 G4 F#4 | E4/2 G4/.5 F#4/.5 E4 | A4/2 G4 A4 | B4 C5 D5 E5 | B4 A4 G4 F#4 | E4/4";
    s.chords = "Em Em Em C B7 Em Em C B7 Am G Em D G B7 Em Am G B7 Em";
    s.counter = "R/4 | E5/2 D5/2 | B4/2 A4/2 | G4/2 F#4/2 | F#4/4";
    s.lead = Inst::Brass;
    s.harmony = Inst::Pluck;
    s.arpeggio = true;
    s.drums = 2;
    s.repeats = 1;
    return render(s);
});

// Silent Night (F. X. Gruber, 1818), tender, in 3/4.
static gen::Registrar bgm03("bgm_03", [] {
    Song s;
    s.beatsPerBar = 3;
    s.introBars = 4;
    s.bpm = bpmFor(12, "bgm_03");
    s.introChords = "C F C G";
    s.melody = "G4/1.5 A4/.5 G4 | E4/3 | G4/1.5 A4/.5 G4 | E4/3 | D5/2 D5 | B4/3 | C5/2 C5 | G4/3 | A4/2 A4 | "
               "C5/1.5 B4/.5 A4 | G4/1.5 A4/.5 G4 | E4/3 | A4/2 A4 | C5/1.5 B4/.5 A4 | G4/1.5 A4/.5 G4 | E4/3 | "
               "D5/2 D5 | F5/1.5 D5/.5 B4 | C5/3 | E5/3 | C5 G4 E4 | G4/1.5 F4/.5 D4 | C4/3 | R/3";
    s.chords = "C C C C G G C C F F C C F F C C G G C C C G C C";
    s.lead = Inst::Flute;
    s.harmony = Inst::Pad;
    s.counterInst = Inst::Bell;
    s.counter = "R/12 | G5/3 | R/9 | E5/3";
    s.drums = 0;
    return render(s);
});

// Deck the Halls (Welsh traditional): the festive title theme.
static gen::Registrar bgm04("bgm_04", [] {
    // Deck the Halls (Welsh traditional): the title theme. Two passes of the
    // carol; the second adds a bell descant over the top, so the minute
    // before the track repeats does not simply say the same thing twice.
    const std::string tune =
        "C5/1.5 Bb4/.5 A4 G4 | F4 G4 A4 F4 | G4/.5 A4/.5 Bb4/.5 G4/.5 A4/1.5 G4/.5 | F4 E4 F4/2 | "
        "C5/1.5 Bb4/.5 A4 G4 | F4 G4 A4 F4 | G4/.5 A4/.5 Bb4/.5 G4/.5 A4/1.5 G4/.5 | F4 E4 F4/2 | "
        "G4/1.5 A4/.5 Bb4 G4 | A4/1.5 Bb4/.5 C5 G4 | A4/.5 B4/.5 C5 D5/.5 E5/.5 F5 | E5 D5 C5/2 | "
        "C5/1.5 Bb4/.5 A4 G4 | F4 G4 A4 F4 | D5/.5 D5/.5 D5/.5 D5/.5 C5/1.5 Bb4/.5 | A4 G4 F4/2";
    const std::string chords = "F F C7 F F F C7 F C F F C F F Bb F";
    const std::string bells = "F5/4 | R/4 | R/4 | C6/2 A5/2 | F5/4 | R/12 | R/16 | R/8 | F5/2 A5/2 | C6/4";
    // chord tones only, half notes high above the tune
    const std::string descant = "A5/2 C6/2 | F6/2 C6/2 | Bb5/2 G5/2 | A5/4 | A5/2 C6/2 | F6/2 C6/2 | G5/2 Bb5/2 | "
                                "A5/4 | G5/2 E5/2 | F5/2 A5/2 | C6/2 A5/2 | G5/2 C6/2 | A5/2 C6/2 | F6/2 C6/2 | "
                                "D6/2 Bb5/2 | A5/2 F5/2";
    Song s;
    s.bpm = 126;
    s.beatsPerBar = 4;
    s.melody = tune + " | " + tune;
    s.chords = chords + " " + chords;
    s.counter = bells + " | " + descant;
    s.lead = Inst::Lead;
    s.harmony = Inst::Pad;
    s.counterInst = Inst::Bell;
    s.drums = 3;
    s.repeats = 1;
    return render(s);
});

// Good King Wenceslas (Piae Cantiones, 1582): thoughtful planning.
static gen::Registrar bgm05("bgm_05", [] {
    Song s;
    s.bpm = 104;
    s.beatsPerBar = 4;
    s.melody = "G4 G4 G4 A4 | G4 G4 D4/2 | E4 D4 E4 F#4 | G4/2 G4/2 | G4 G4 G4 A4 | G4 G4 D4/2 | E4 D4 E4 F#4 | "
               "G4/2 G4/2 | D5 C5 B4 A4 | B4 A4 G4/2 | E4 D4 E4 F#4 | G4/2 G4/2 | D4 D4 E4 F#4 | G4 G4 A4/2 | "
               "D5 C5 B4 A4 | G4/2 C5/2 | G4/4";
    s.chords = "G G C G G G C G G G C G D G G C G";
    s.lead = Inst::Pluck;
    s.harmony = Inst::Organ;
    s.drums = 1;
    s.repeats = 2;
    return render(s);
});

// O Come, All Ye Faithful (J. F. Wade, 18th century): a moving scene.
static gen::Registrar bgm06("bgm_06", [] {
    Song s;
    s.beatsPerBar = 4;
    s.introBars = 2;
    s.bpm = bpmFor(8, "bgm_06");
    s.introChords = "G D";
    s.melody = "G4/4 | G4/2 D4 G4 | A4/2 D4/2 | B4 A4 B4 C5 | B4/2 A4 G4 | G4/2 F#4 E4 | F#4 G4 A4 B4 | "
               "F#4/2 E4/1.5 D4/.5 | D4/4 | G4 G4 F#4 G4 | A4/2 G4/2 | B4 B4 A4 B4 | C5/2 B4/2 | A4 B4 G4 A4 | "
               "F#4/1.5 E4/.5 D4/2 | D5 C5 B4 C5 | B4/2 A4/2 | G4/4";
    s.chords = "G G D G D C D D D G D G C D D G D G";
    s.lead = Inst::Organ;
    s.harmony = Inst::Pad;
    s.counterInst = Inst::Bell;
    s.counter = "R/4 | D5/4 | F#5/4 | G5/4 | D5/4";
    s.drums = 1;
    return render(s);
});

// Shchedryk (M. Leontovych, 1916, on a Ukrainian folk chant): tension.
static gen::Registrar bgm07("bgm_07", [] {
    Song s;
    s.beatsPerBar = 3;
    s.introBars = 8;
    s.bpm = bpmFor(24, "bgm_07");
    s.introChords = "Gm Gm Gm Gm Eb Eb D D";
    std::string ost = "Bb4 A4/.5 Bb4/.5 G4 | ";
    std::string intro;
    for (int i = 0; i < 8; ++i) intro += ost;
    s.introMelody = intro;
    std::string body;
    for (int i = 0; i < 8; ++i) body += ost;
    body += "D5 C5/.5 D5/.5 Bb4 | D5 C5/.5 D5/.5 Bb4 | D5 C5/.5 D5/.5 Bb4 | D5 C5/.5 D5/.5 Bb4 | "
            "G5 F5/.5 G5/.5 Eb5 | G5 F5/.5 G5/.5 Eb5 | F5 Eb5/.5 F5/.5 D5 | F5 Eb5/.5 F5/.5 D5 | "
            "G5/.5 G5/.5 G5/.5 F5/.5 Eb5/.5 D5/.5 | C5/.5 C5/.5 C5/.5 Bb4/.5 A4/.5 G4/.5 | "
            "F4/.5 G4/.5 A4/.5 Bb4/.5 C5/.5 D5/.5 | Bb4 A4/.5 Bb4/.5 G4 | Bb4 A4/.5 Bb4/.5 G4 | D4/3 | D4/3 | R/3";
    s.melody = body;
    s.chords = "Gm Gm Gm Gm Gm Gm Gm Gm Gm Gm Gm Gm Eb Eb D D Eb Cm D Gm Gm D D Gm";
    s.counter = "R/24 | G3/3 | F3/3 | Eb3/3 | D3/3";
    s.counterInst = Inst::Brass;
    s.lead = Inst::Pluck;
    s.harmony = Inst::Pad;
    s.drums = 2;
    return render(s);
});

// An eye-catch jingle: the first line of Jingle Bells, then a bright chord;
// well under nine seconds, played once.
static gen::Registrar bgm08("bgm_08", [] {
    Song s;
    s.bpm = 168;
    s.beatsPerBar = 4;
    s.melody = "B4 B4 B4/2 | B4 B4 B4/2 | B4 D5 G4/1.5 A4/.5 | B4/4";
    s.chords = "G G D7 G";
    s.lead = Inst::Bell;
    s.harmony = Inst::Pluck;
    s.arpeggio = true;
    s.drums = 3;
    s.tailBeats = 6;
    return render(s);
});

// Jingle Bells, verse and chorus, for the end roll: about a minute, once.
static gen::Registrar bgm09("bgm_09", [] {
    Song s;
    s.bpm = 132;
    s.beatsPerBar = 4;
    s.melody = std::string(JINGLE_VERSE) + " | " + JINGLE_CHORUS;
    s.chords = std::string(JINGLE_VERSE_CHORDS) + " " + JINGLE_CHORUS_CHORDS;
    s.counter = std::string("R/64 | ") + "G5/4 | D5/4 | B4/4 | G4/4 | E5/4 | D5/4 | C5/4 | A4/2 D5/2";
    s.lead = Inst::Flute;
    s.harmony = Inst::Pad;
    s.counterInst = Inst::Bell;
    s.drums = 3;
    s.tailBeats = 8;
    return render(s);
});

// The briefing room's alarm: a two-tone siren over a steady pulse, looping.
static gen::Registrar keihou("meka_ge_keihou01", [] {
    const double bpm = 120, spb = 60.0 / bpm;
    const int bars = 4;
    Buffer b(bars * 4 * spb);
    for (int bar = 0; bar < bars; ++bar) {
        for (int k = 0; k < 4; ++k) {
            double t = (bar * 4 + k) * spb;
            drum(b, Drum::Kick, t, 0.8);
            drum(b, Drum::Hat, t + spb / 2, 0.4, 0.2f, k);
            if (k % 2 == 1) drum(b, Drum::Snare, t, 0.4);
        }
        note(b, Inst::Brass, bar * 4 * spb, 2 * spb * 0.95, midiFreq(bar % 2 ? 69 : 71), 0.6);
        note(b, Inst::Brass, (bar * 4 + 2) * spb, 2 * spb * 0.95, midiFreq(bar % 2 ? 64 : 66), 0.6);
        note(b, Inst::Bass, bar * 4 * spb, 4 * spb * 0.9, midiFreq(bar % 2 ? 38 : 40), 0.7);
    }
    // The siren itself: hi-lo, two beats each, gliding between the tones,
    // soft enough to talk over. Its period divides the loop, so it loops clean.
    double phase = 0;
    for (size_t i = 0; i < b.frames(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double beat = std::fmod(t / spb, 4.0);
        const double glide = std::min(1.0, std::fmod(beat, 2.0) / 0.25);
        const double from = beat < 2 ? 659.0 : 880.0, to = beat < 2 ? 880.0 : 659.0;
        phase += (from + (to - from) * glide) / RATE;
        const double tri = 1 - 4 * std::fabs(std::fmod(phase, 1.0) - 0.5);
        b.add(i, static_cast<float>(tri * 0.09), beat < 2 ? -0.3f : 0.3f);
    }
    b.s.resize(static_cast<size_t>(bars * 4 * spb * RATE) * 2);
    normalize(b, 0.7);
    edgeFades(b);
    return b.s;
});
