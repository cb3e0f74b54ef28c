#pragma once
#include <string>

namespace platform {

// Fatal messages for the user.
class MessageBox {
public:
    // Writes "<title>: <text>" to standard error (there may be no display)
    // and shows a box of our own with an OK button when a display is
    // available, waiting until the player closes it (OK, Enter, Escape or the
    // window's close button).
    // Under the dummy or offscreen video drivers no box is shown, so
    // headless runs never wait for a click. SIGINT or SIGTERM (once
    // Lib::installCloseSignals has run) closes the box and returns at once.
    static void showError(const std::string& title, const std::string& text);
};

} // namespace platform
