/*
 * Tests SettingsState opened as an overlay on the harness's current screen, with the default asset
 * library and a temporary save folder for each test. open passes two callbacks: a close callback
 * from the test and a back-to-title one that appends to log. The tests check the snow and window
 * members, that Escape saves seVolumeLevel before calling back exactly once, and that the save is
 * queued rather than waited for. Without callbacks the overlay still closes and saves the default
 * level.
 */
#include "game/states/sub/SettingsState.h"

#include <gtest/gtest.h>

#include <string>

#include "game/DefaultAssetLibrary.h"
#include "game/Reg.h"
#include "game/common/SnowEffect.h"
#include "game/novel/system/OptionsWindow.h"
#include "gx/util/GxSave.h"
#include "platform/data/SharedObject.h"
#include "platform/assets/Assets.h"
#include "support/FreshGameGlobals.h"
#include "support/InputFixture.h"
#include "support/TempSaveDir.h"

using game::Reg;
using game::SettingsState;

namespace {

class SettingsStateTest : public InputFixture {
protected:
    void SetUp() override {
        // Installed before the input fixture starts and unregistered after it ends, so the library
        // outlives every screen the fixture builds.
        game::DefaultAssetLibrary::install({});
        InputFixture::SetUp();
    }
    void TearDown() override {
        InputFixture::TearDown();
        platform::Assets::unregisterLibrary("default");
    }
    gx::Ref<SettingsState> open(std::function<void()> onClose) {
        auto s = gx::make<SettingsState>(std::move(onClose), [this] { log += "title;"; });
        harness->state()->openSubState(s);
        frame();
        return s;
    }
    // Gives -1 when SYSTEMDATA has no seVolumeLevel.
    static int savedLevel() {
        gx::GxSave save;
        save.bind("SYSTEMDATA");
        return save.data.get("seVolumeLevel").toInt(-1);
    }

    testsupport::FreshGameGlobals fresh;
    testsupport::TempSaveDir saves;
    std::string log;
};

} // namespace

TEST_F(SettingsStateTest, SnowBehindTheWindowAndEscapeSavesThenCallsBackOnce) {
    // The close callback reads the saved level back, so the log shows what was on record at the
    // moment of the call.
    auto s = open([this] { log += "close(" + std::to_string(savedLevel()) + ");"; });
    ASSERT_EQ(s->length, 2);
    EXPECT_TRUE(gx::cast<game::SnowEffect>(s->members[0]));
    EXPECT_EQ(s->members[1], s->window());
    EXPECT_EQ(s->get_bgColor(), 0u);
    Reg::seVolumeLevel = 3;
    // Number of writes waited for so far, compared after Escape.
    const int waited = platform::SharedObject::writesWaitedFor();
    tap(SDLK_ESCAPE);
    EXPECT_EQ(log, "close(3);");  // saved before the callback
    // Written without the closing step waiting for the disk; on it once the queue is done.
    EXPECT_EQ(platform::SharedObject::writesWaitedFor(), waited);
    platform::SharedObject::waitForWrites();
    // Reads the file itself, not GxSave, to prove the queued write reached disk.
    EXPECT_EQ(platform::SharedObject::readRecordFile(saves.path() + "SYSTEMDATA.sol").get("seVolumeLevel").toInt(-1), 3);
    // A later close after Escape adds nothing to the log.
    s->close();
    EXPECT_EQ(log, "close(3);");
    frame();
    EXPECT_FALSE(harness->state()->subState);
}

TEST_F(SettingsStateTest, WithoutCallbacksItClosesNormally) {
    auto s = gx::make<SettingsState>();
    harness->state()->openSubState(s);
    frame();
    tap(SDLK_ESCAPE);
    frame();
    EXPECT_FALSE(harness->state()->subState);
    // Escape without callbacks still saves, here the default level 7.
    EXPECT_EQ(savedLevel(), 7);
}
