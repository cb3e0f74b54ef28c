#pragma once
// The companions' table (content/companions.txt): names, name-card line,
// colours and picture ids of the five companions, and the other speakers a
// script may use. Read by the picture generator and by the pack tool's
// script check, so names, cards and pictures cannot drift apart.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace cast {

struct Picture {
    std::string id;
    std::string mood;  // smile, surprise, sceptic, fond, anger, joy, flustered, troubled, neutral
    bool blush = false;
};

struct Companion {
    int number = 0;
    std::string given, family, role, line;
    uint32_t hair = 0, hairShade = 0, eyes = 0, outfit = 0, outfitTrim = 0, accent = 0;
    std::string hairStyle;   // long, twintails, bob, ponytail, braids
    std::string outfitKind;  // coat, sailor, sweater, cape, uniform
    std::vector<Picture> pictures;

    // As on the name card: family name, a space, given name.
    std::string fullName() const { return family + " " + given; }
};

struct Cast {
    std::vector<Companion> companions;  // numbers 1 to 5, in order
    std::vector<std::string> otherSpeakers;

    const Companion& companion(int number) const;
    // A companion's given name or one of the other speakers.
    bool isSpeaker(const std::string& name) const;
};

// A fault in the table, naming the file and line.
struct CastError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

extern const char* const kMoods[9];
extern const char* const kHairStyles[5];
extern const char* const kOutfitKinds[5];

Cast parseCast(const std::string& text, const std::string& source);
Cast readCast(const std::string& path);

} // namespace cast
