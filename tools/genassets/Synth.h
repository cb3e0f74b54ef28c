#pragma once
// A small synthesizer for the game's music and effects: a few instruments,
// light drums, a note notation for melodies and a song renderer.
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

constexpr int RATE = 44100;

// Stereo buffer, interleaved.
struct Buffer {
    std::vector<float> s;
    explicit Buffer(double seconds = 0) : s(static_cast<size_t>(seconds * RATE) * 2, 0.f) {}
    size_t frames() const { return s.size() / 2; }
    void ensure(size_t frames) {
        if (s.size() < frames * 2) s.resize(frames * 2, 0.f);
    }
    // Adds a mono sample at a frame with a pan -1..1.
    void add(size_t frame, float v, float pan = 0) {
        if (frame * 2 + 1 >= s.size()) return;
        s[frame * 2] += v * (1 - pan) * 0.5f * 1.4142f;
        s[frame * 2 + 1] += v * (1 + pan) * 0.5f * 1.4142f;
    }
};

enum class Inst { Lead, Flute, Bell, Pad, Bass, Pluck, Organ, Brass };
enum class Drum { Kick, Snare, Hat, Sleigh, Tom, Crash };

double midiFreq(double midi);
// "C4", "F#5", "Bb3" to a MIDI number; "R" is a rest (-1).
int noteNumber(const std::string& name);

// Renders one note into the buffer at a start time in seconds.
void note(Buffer& b, Inst inst, double start, double dur, double freq, double vel, float pan = 0);
void drum(Buffer& b, Drum d, double start, double vel, float pan = 0, uint32_t seed = 1);

// Scales to a peak level and applies a soft clip.
void normalize(Buffer& b, double peak = 0.85);
// A gentle room: a few feedback delays mixed in.
void reverb(Buffer& b, double amount = 0.25, double roomMs = 37);
// Short fades at the very start and end, so a loop does not click.
void edgeFades(Buffer& b, double inMs = 3, double outMs = 3);

// A tune written as "E5/1 E5/.5 R/.5 G5/2 ..." (note/beats; no "/" is one
// beat); "|" bar lines are ignored.
struct NoteEvent {
    double beat;
    double beats;
    int midi;
};
std::vector<NoteEvent> parse(const std::string& tune, double startBeat = 0);

// One chord per bar as names ("C", "Am", "G7", "F#m", "Bb", "Dm7").
std::vector<int> chordNotes(const std::string& name, int octaveRoot = 48);

struct Song {
    double bpm = 120;
    int beatsPerBar = 4;
    int introBars = 0;              // bars before the loop point
    std::string introChords;        // chords of the intro bars
    std::string melody;             // the body's tune
    std::string chords;             // one per bar of the body
    int repeats = 1;                // times the body plays
    Inst lead = Inst::Lead;
    Inst harmony = Inst::Pad;
    int drums = 1;                  // 0 none, 1 light, 2 driving, 3 sleigh bells only
    int transpose = 0;
    double tailBeats = 0;           // held final chord after the body (songs that play once)
    std::string introMelody;        // optional tune over the intro
    std::string counter;            // optional second voice with the body
    Inst counterInst = Inst::Bell;
    bool arpeggio = false;          // harmony as broken chords instead of held
};

// Renders the song; the loop point (the end of the intro) falls exactly on
// introBars * beatsPerBar beats.
std::vector<float> render(const Song& song);

} // namespace synth
