#pragma once
#include <stdexcept>
#include <string>

namespace platform {

// The platform's own error type; carries its text like every error here.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& text) : std::runtime_error(text) {}
};

} // namespace platform
