/*
 * Points the save folder at a fresh mkdtemp directory for one test, and drains queued writes
 * before forgetting cached records, both in newRun and at destruction.
 */
#include "support/TempSaveDir.h"
#include "platform/data/SharedObject.h"
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace testsupport {

TempSaveDir::TempSaveDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "drum-save-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, hence the writable buffer.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    _path = tmpl + "/";
    setenv(platform::SharedObject::SAVE_DIR_ENV, _path.c_str(), 1);
    platform::SharedObject::resetCache();
}

TempSaveDir::~TempSaveDir() {
    // Queued writes land before the folder goes, not in a later test's time.
    platform::SharedObject::waitForWrites();
    platform::SharedObject::resetCache();
    unsetenv(platform::SharedObject::SAVE_DIR_ENV);
    std::error_code ec;
    // Owner permissions come back first so remove_all can enter a folder a test locked; both
    // errors are ignored.
    std::filesystem::permissions(_path, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(_path, ec);
}

void TempSaveDir::newRun() const {
    platform::SharedObject::waitForWrites();
    platform::SharedObject::resetCache();
}

} // namespace testsupport
