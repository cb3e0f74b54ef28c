#pragma once
#include <chrono>
#include <thread>

namespace testsupport {

// How long a test waits for the program, a sound device or a window before
// calling it a failure. Generous on purpose: a sanitized build on a machine
// busy with other builds runs many times slower than a quiet one. Every wait
// ends as soon as what it waits for has happened, so a good run never pays it.
inline constexpr std::chrono::seconds kPatience{240};

// Runs `step` and then asks `done` until it answers true or the patience runs
// out; answers whether it did.
template <class Step, class Done>
bool waitUntil(Step step, Done done, std::chrono::milliseconds limit = kPatience) {
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        step();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace testsupport
