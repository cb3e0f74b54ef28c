#pragma once
// Makes bitmap fonts for tests from the game's own pixel font (a copy of a
// Debian font built into the program's assets): every letter is rendered
// with the platform's text fields into a glyph strip (boxes on a background
// colour, with its letter string) and into a page with an XML description
// whose boxes are trimmed to the ink and placed by their offsets.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/graphics/BitmapData.h"

namespace testsupport {

struct MadeBitmapFont {
    std::shared_ptr<platform::BitmapData> strip;  // background 0xFFFF00FF, transparent boxes
    std::string letters;
    std::shared_ptr<platform::BitmapData> page;  // transparent, glyphs at their boxes
    std::string xml;
    int cellHeight = 0;
};

// The printable ASCII letters, space first.
std::string asciiLetters();

// `face` names the font in the XML; `ink` is the letters' colour (ARGB).
MadeBitmapFont makeBitmapFont(const std::string& letters = asciiLetters(), const std::string& face = "Drum Pixel",
                              uint32_t ink = 0xFFFFFFFF, int perRow = 16);

} // namespace testsupport
