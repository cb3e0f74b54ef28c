#pragma once
#include <memory>

#include "game/DefaultAssetLibrary.h"
#include "game/Reg.h"
#include "game/states/InitializeState.h"
#include "game/states/TitleState.h"
#include "platform/assets/Assets.h"
#include "platform/sound/SoundMixer.h"
#include "support/FreshGameGlobals.h"
#include "support/InputFixture.h"
#include "support/TempSaveDir.h"
#include "support/HandPulledMixer.h"

namespace testsupport {

// The game from its first screen to the title, with the real assets (the
// embedded pictures and effects; the pack is read from the test's working
// folder, the build tree), a fresh save folder and a mixer that only moves
// when a test pulls samples.
class TitleFixture : public InputFixture {
protected:
    void SetUp() override {
        mixer = testsupport::handPulledMixer();
        game::DefaultAssetLibrary::install({});
        InputFixture::SetUp();
        frame();  // the switch to the title
        ASSERT_TRUE(harness->stateAs<game::TitleState>());
    }
    void TearDown() override {
        InputFixture::TearDown();
        mixer->stopAll();
        mixer->dispatchCompletions();
        platform::Assets::unregisterLibrary("default");
    }
    gx::GxClass<gx::GxState> initialState() const override { return gx::classOf<game::InitializeState>(); }

    FreshGameGlobals fresh;
    TempSaveDir saves;
    std::shared_ptr<platform::SoundMixer> mixer;
};

} // namespace testsupport
