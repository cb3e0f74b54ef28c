#pragma once
#include <stdexcept>
#include <string>

namespace platform {

// The platform's own error type; carries its text like every error here.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& text) : std::runtime_error(text) {}
};

// A wait outside the main loop ended because the program was asked to close
// (see Lib::askedToClose); the program then ends normally. No Error, so that
// nothing that handles errors takes it for one.
class Closing : public std::exception {
public:
    const char* what() const noexcept override { return "The program was asked to close"; }
};

} // namespace platform
