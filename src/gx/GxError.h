#pragma once
#include <stdexcept>
#include <string>

namespace gx {

// Every engine and game error is an exception carrying a text.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& text) : std::runtime_error(text) {}
};

} // namespace gx
