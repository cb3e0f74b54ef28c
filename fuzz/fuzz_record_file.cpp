// Writes arbitrary bytes as a record file and opens it as the game does
// (SharedObject::getLocal): the record must open either with the file's data
// object, the file left where it was, or empty, with the file moved aside
// byte for byte and the damage reported. Nothing else may happen to it.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/data/SharedObject.h"
#include "platform/system/Report.h"

namespace fs = std::filesystem;

namespace {

std::string folder;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (folder.empty()) {
        char pattern[] = "/tmp/drum-fuzz-record-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        folder = std::string(pattern) + "/";
        setenv(platform::SharedObject::SAVE_DIR_ENV, folder.c_str(), 1);
        platform::setReportSink([](const std::string&) {});
        std::atexit([] { fs::remove_all(folder); });
    }
    // A store as a new run finds it: this record and nothing else.
    for (const auto& e : fs::directory_iterator(folder)) fs::remove_all(e.path());
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(folder + "FUZZ.sol", std::ios::binary) << bytes;
    platform::SharedObject::resetCache();

    auto record = platform::SharedObject::getLocal("FUZZ");
    if (!record->data.isObject()) std::abort();
    std::size_t files = 0;
    std::string aside;
    for (const auto& e : fs::directory_iterator(folder)) {
        ++files;
        if (e.path().filename().string().rfind("FUZZ.sol.damaged-", 0) == 0) aside = e.path().string();
    }
    if (files != 1) std::abort();
    if (record->damageReport().empty()) {
        // Opened whole: the file stays as it was.
        if (!aside.empty() || readAll(folder + "FUZZ.sol") != bytes) std::abort();
    } else {
        if (aside.empty() || readAll(aside) != bytes || record->data.size() != 0) std::abort();
    }
    return 0;
}
