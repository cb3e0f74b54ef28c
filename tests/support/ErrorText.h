#pragma once
#include <exception>
#include <functional>
#include <string>

// The message of what f throws, or "" when it throws nothing: tests compare
// error texts whole.
inline std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}
