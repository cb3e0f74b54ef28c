// Runs the real executable headless.
#include "support/Patience.h"
#include "support/TempSaveDir.h"
#include <gtest/gtest.h>
#include <poll.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

struct Child {
    pid_t pid = -1;
    int errFd = -1;
};

// Starts the game with the given extra environment, standard error piped.
Child start(const std::vector<std::pair<std::string, std::string>>& env, const std::string& exe = GX_GAME_EXE,
            bool keepDisplay = false) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) dup2(devnull, 1);
        for (auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
        if (!keepDisplay) {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
        }
        execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    return {pid, fds[0]};
}

// Waits for the process to end, at most the limit; answers the exit status,
// or -1000 when it did not end.
int waitFor(pid_t pid, std::chrono::milliseconds limit = testsupport::kPatience) {
    int result = -1000;
    testsupport::waitUntil(
        [&] {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid)
                result = WIFEXITED(status) ? WEXITSTATUS(status) : -(WTERMSIG(status));
        },
        [&] { return result != -1000; }, limit);
    return result;
}

// Reads the game's standard error until it says "ready" (its first frame is
// on screen) or the stream ends; what it read is kept in `err`.
bool waitReady(int fd, std::string& err) {
    const auto until = std::chrono::steady_clock::now() + testsupport::kPatience;
    for (;;) {
        if (err.find("ready\n") != std::string::npos) return true;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char buf[512];
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) return false;
        err.append(buf, static_cast<std::size_t>(n));
    }
}

void killIfRunning(pid_t pid, int status) {
    if (status == -1000) kill(pid, SIGKILL), waitpid(pid, nullptr, 0);
}

std::string drain(int fd) {
    std::string out;
    char buf[512];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
    close(fd);
    return out;
}

} // namespace

// The game keeps running until asked to close; SIGTERM is a close request
// like closing the window, and the process then ends with 0.
TEST(Program, RunsHeadlessAndClosesCleanlyWhenAsked) {
    testsupport::TempSaveDir saves;
    Child run = start({{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"},
                     {"DRUMHOLLOWSTEAD_SAVE_DIR", saves.path()}, {"GX_READY_LINE", "1"}});
    ASSERT_GT(run.pid, 0);
    std::string err;
    bool ready = waitReady(run.errFd, err);
    // Once on screen it goes on running; it ends only when asked.
    int status = waitFor(run.pid, std::chrono::milliseconds(0));
    EXPECT_TRUE(ready) << err;
    EXPECT_EQ(status, -1000) << err;
    kill(run.pid, SIGTERM);
    if (status == -1000) status = waitFor(run.pid);
    killIfRunning(run.pid, status);
    err += drain(run.errFd);
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(err.find("Error"), std::string::npos) << err;
    // The pack, the manifest and the fonts were all found.
    EXPECT_EQ(err.find("Warning"), std::string::npos) << err;
}

// A start-up failure is told on standard error and ends with exit code -1.
TEST(Program, StartUpErrorEndsWithMinusOne) {
    testsupport::TempSaveDir saves;
    Child run = start({{"SDL_VIDEODRIVER", "no-such-driver"}, {"SDL_AUDIODRIVER", "dummy"},
                     {"DRUMHOLLOWSTEAD_SAVE_DIR", saves.path()}});
    ASSERT_GT(run.pid, 0);
    int status = waitFor(run.pid);
    killIfRunning(run.pid, status);
    std::string err = drain(run.errFd);
    EXPECT_EQ(status, 255) << err; // -1 as an exit status
    EXPECT_NE(err.find("Error: Could not open the display"), std::string::npos) << err;
}

// A damaged pack ends start-up before the title, naming the pack.
TEST(Program, ATruncatedPackEndsWithMinusOneNamingThePack) {
    namespace fs = std::filesystem;
    testsupport::TempSaveDir saves;
    fs::path dir = fs::path(saves.path()) / "program";
    fs::create_directories(dir / "assets");
    fs::copy_file(GX_GAME_EXE, dir / "Drumhollowstead");
    fs::path pack = fs::path(GX_GAME_EXE).parent_path() / "assets" / "Resource.dat";
    {
        std::ifstream in(pack, std::ios::binary);
        std::vector<char> head(4000);
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        std::ofstream(dir / "assets" / "Resource.dat", std::ios::binary).write(head.data(), in.gcount());
    }
    Child run = start({{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"},
                       {"DRUMHOLLOWSTEAD_SAVE_DIR", saves.path()}},
                      (dir / "Drumhollowstead").string());
    ASSERT_GT(run.pid, 0);
    int status = waitFor(run.pid);
    killIfRunning(run.pid, status);
    std::string err = drain(run.errFd);
    EXPECT_EQ(status, 255) << err;
    EXPECT_NE(err.find("Error"), std::string::npos) << err;
    EXPECT_NE(err.find("Resource pack \"assets/Resource.dat\""), std::string::npos) << err;
}

// SIGTERM while start-up waits on a pack that keeps being copied over in
// place ends the program at once, normally: no error, exit code 0.
TEST(Program, SigtermWhileThePackKeepsMovingAtStartUpEndsWithZero) {
    namespace fs = std::filesystem;
    testsupport::TempSaveDir saves;
    const fs::path dir = fs::path(saves.path()) / "program";
    fs::create_directories(dir / "assets");
    fs::copy_file(GX_GAME_EXE, dir / "Drumhollowstead");
    const fs::path pack = dir / "assets" / "Resource.dat";
    std::vector<char> bytes;
    {
        std::ifstream in(fs::path(GX_GAME_EXE).parent_path() / "assets" / "Resource.dat", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_FALSE(bytes.empty());
    std::ofstream(pack, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const fs::path opened = fs::canonical(pack);
    Child run = start({{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"},
                       {"DRUMHOLLOWSTEAD_SAVE_DIR", saves.path()}},
                      (dir / "Drumhollowstead").string());
    ASSERT_GT(run.pid, 0);
    // Started after the fork, so that the game inherits none of its opens;
    // the game opens its pack only after setting up its window.
    std::atomic<bool> copying = true;
    std::thread copier([&] {
        while (copying) {
            std::ofstream out(pack, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
    });
    // Once the game holds the pack open, it is waiting for it to hold still.
    const auto holdsPack = [&] {
        std::error_code ec;
        for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(run.pid) + "/fd", ec))
            if (fs::read_symlink(fd.path(), ec) == opened) return true;
        return false;
    };
    EXPECT_TRUE(testsupport::waitUntil([] {}, holdsPack));
    kill(run.pid, SIGTERM);
    int status = waitFor(run.pid);
    copying = false;
    copier.join();
    killIfRunning(run.pid, status);
    std::string err = drain(run.errFd);
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(err.find("Error"), std::string::npos) << err;
}

// In a real window (under Xvfb, where scripts/test runs these), the game
// shows its first frame and ends with 0 when asked, the sanitized build
// included: what the window system's libraries keep to the end is no leak of
// ours.
TEST(RealWindow, TheGameShowsItsWindowAndClosesCleanlyWhenAsked) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || std::string(driver) != "x11" || !std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    testsupport::TempSaveDir saves;
    Child run = start({{"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"},
                       {"DRUMHOLLOWSTEAD_SAVE_DIR", saves.path()}, {"GX_READY_LINE", "1"}},
                      GX_GAME_EXE, true);
    ASSERT_GT(run.pid, 0);
    std::string err;
    EXPECT_TRUE(waitReady(run.errFd, err)) << err;
    kill(run.pid, SIGTERM);
    int status = waitFor(run.pid);
    killIfRunning(run.pid, status);
    err += drain(run.errFd);
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(err.find("Error"), std::string::npos) << err;
}

// A start-up error shows its box until the player closes it; SIGTERM closes
// the box and ends the program as it would have after the box (-1).
TEST(RealWindow, SigtermClosesTheErrorBox) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || std::string(driver) != "x11" || !std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    namespace fs = std::filesystem;
    testsupport::TempSaveDir saves;
    // No pack beside the program: start-up fails before the title.
    fs::path dir = fs::path(saves.path()) / "program";
    fs::create_directories(dir);
    fs::copy_file(GX_GAME_EXE, dir / "Drumhollowstead");
    Child run = start({{"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"},
                       {"DRUMHOLLOWSTEAD_SAVE_DIR", saves.path()}, {"GX_READY_LINE", "1"}},
                      (dir / "Drumhollowstead").string(), true);
    ASSERT_GT(run.pid, 0);
    std::string err;
    // The box is on screen, and it waits for the player.
    EXPECT_TRUE(waitReady(run.errFd, err)) << err;
    EXPECT_EQ(waitFor(run.pid, std::chrono::milliseconds(0)), -1000) << err;
    kill(run.pid, SIGTERM);
    int status = waitFor(run.pid);
    killIfRunning(run.pid, status);
    err += drain(run.errFd);
    EXPECT_EQ(status, 255) << err;
    EXPECT_NE(err.find("Error: "), std::string::npos) << err;
    EXPECT_NE(err.find("Resource.dat"), std::string::npos) << err;
}
