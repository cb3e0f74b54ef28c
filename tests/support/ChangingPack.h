#pragma once
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/AssetLoader.h"
#include "game/MyAssets.h"

namespace testsupport {

// While it lives, the game reads a copy of its pack, a file of the test's
// own, which a test may touch or write over with other bytes as a backup
// tool or a reinstall would while the game runs.
class ChangingPack {
public:
    ChangingPack()
        : _real(game::MyAssets::currentLoader()),
          path(std::filesystem::temp_directory_path() /
               ("changing-pack-" + std::to_string(::getpid()) + "-" + std::to_string(++count()) + ".dat")) {
        std::filesystem::copy_file(game::MyAssets::RESOURCE_PATH, path,
                                   std::filesystem::copy_options::overwrite_existing);
        // Opened well after it was written, so that any write gives it a new time.
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::hours(1));
        auto loader = std::make_shared<game::AssetLoader>();
        loader->load(path.string());
        game::MyAssets::setLoader(loader);
    }
    ~ChangingPack() {
        game::MyAssets::setLoader(_real);
        std::filesystem::remove(path);
    }
    ChangingPack(const ChangingPack&) = delete;
    ChangingPack& operator=(const ChangingPack&) = delete;

    // A new time, the same bytes.
    void touch() {
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now());
    }
    // Other bytes, the same size: the last byte turned over in place.
    void change() {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(-1, std::ios::end);
        const char last = static_cast<char>(f.get());
        f.seekp(-1, std::ios::end);
        f.put(static_cast<char>(~last));
    }

private:
    static int& count() {
        static int n = 0;
        return n;
    }
    std::shared_ptr<game::AssetLoader> _real;

public:
    const std::filesystem::path path;
};

} // namespace testsupport
