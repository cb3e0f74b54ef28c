// Where the local store lives when no folder is given: under the user's data
// folder, named after the package the program sets at start-up.
#include "platform/data/SharedObject.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/app/Lib.h"
#include "platform/system/PackageRecord.h"

using platform::SharedObject;

namespace {

// Puts the variable aside (or sets it) for the test and back afterwards.
class EnvScope {
public:
    EnvScope(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvScope() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

} // namespace

TEST(SharedObjectTest, TheStoreIsNamedAfterThePackageTheProgramSets) {
    const auto home = std::filesystem::temp_directory_path() / ("drum-xdg-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    const platform::PackageRecord before = platform::PackageRecord::current();
    const struct {
        const char* company;
        const char* file;
        const char* folder;
    } cases[] = {{"acme", "Tale", "acme/Tale/"}, {"", "", "vorq/Drumhollowstead/"}};
    {
        EnvScope noSaveDir(SharedObject::SAVE_DIR_ENV, nullptr);
        EnvScope data("XDG_DATA_HOME", home.c_str());
        for (const auto& c : cases) {
            SCOPED_TRACE(c.folder);
            platform::Lib::setPackage(c.company, c.file, "x.y", "1.0");
            const std::string folder = SharedObject::storeFolder();
            EXPECT_EQ(folder, home.string() + "/" + c.folder);
            EXPECT_TRUE(std::filesystem::is_directory(folder));
        }
    }
    platform::PackageRecord::setCurrent(before);
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
}
