/*
 * Thin static wrappers over SDL, std::filesystem and the C environment; failures come back as an
 * empty string or nullopt, except in setCwd, which throws platform::Error carrying the system's
 * message.
 */
#include "platform/system/Sys.h"
#include "platform/system/PlatformError.h"
#include <SDL.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace platform {

std::string Sys::executableFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return "";
    std::string out = base;
    // SDL allocates the path, so it is copied out before SDL_free releases it.
    SDL_free(base);
    return out;
}

void Sys::setCwd(const std::string& path) {
    std::error_code ec;
    std::filesystem::current_path(path, ec);
    if (ec) throw Error("Could not enter the folder \"" + path + "\": " + ec.message());
}

std::string Sys::getCwd() {
    std::error_code ec;
    auto p = std::filesystem::current_path(ec);
    return ec ? std::string() : p.string();
}

std::optional<std::string> Sys::getEnv(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    if (!v) return std::nullopt;
    return std::string(v);
}

} // namespace platform
