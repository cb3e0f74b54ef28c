#pragma once
#include <string>

// The text with Windows line ends, as the game's script files have them.
inline std::string crlf(const std::string& lf) {
    std::string out;
    for (char c : lf) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}
