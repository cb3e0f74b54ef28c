#pragma once
// Checks the scenario scripts before they are packed: line rules, known
// commands, story functions and animations, argument shapes, labels, that
// every scenario, picture, effect and track they name exists, and that they
// speak only as the companions and other speakers of the cast.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CompanionTable.h"

namespace mkpack {

struct LintInput {
    // Scenario id -> script text (CR LF lines, as packed).
    std::map<std::string, std::string> scripts;
    // Every asset id the game can load -> its type (IMAGE, SOUND, MUSIC, TEXT, ...).
    std::map<std::string, std::string> assets;
    // The companions' table: when given, every "ctext" speaker must be a
    // companion's given name or one of its other speakers, and every
    // companion's picture must exist.
    std::optional<cast::Cast> companions;
};

// One message per fault, each naming the scenario and the line
// ("sc_01 line 12: ..."); empty when every script passes.
std::vector<std::string> lintScripts(const LintInput& input);

} // namespace mkpack
