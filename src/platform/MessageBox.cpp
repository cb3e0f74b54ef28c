#include "platform/MessageBox.h"
#include "platform/Lib.h"
#include <SDL.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#if defined(__unix__)
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#if defined(__linux__)
#include <sys/prctl.h>
#endif

namespace platform {

namespace {
bool displayAvailable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) return false;
#if defined(__linux__)
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    if ((!x || !*x) && (!w || !*w)) return false;
#endif
    return true;
}

#if defined(__unix__)
// The box blocks in the window system's own loop, where a close signal only
// sets a flag nobody reads. So it is shown by a child in a process group of
// its own (the box may fork again), and this process waits for it, looking
// at the flag every few milliseconds: a signal closes the box's whole group
// and ends the wait. False when no child could be made.
bool showInChild(const std::string& title, const std::string& text) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        setpgid(0, 0);
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
#if defined(__linux__)
        // A parent killed outright takes its box along.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() == 1) _exit(0);
#endif
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
        _exit(0);
    }
    setpgid(pid, pid);  // also here: the child may not have run yet
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) return true;
        if (Lib::closeSignalled()) {
            kill(-pid, SIGTERM);
            kill(pid, SIGTERM);
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return true;
        }
        // A signal cuts the pause short.
        const timespec pause{0, 20 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
}
#endif
} // namespace

void MessageBox::showError(const std::string& title, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    std::fflush(stderr);
    if (!displayAvailable() || Lib::closeSignalled()) return;
#if defined(__unix__)
    if (showInChild(title, text)) return;
#endif
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

} // namespace platform
