// A pack whose music cannot be played: every screen that plays a track goes
// on in silence and says which track; the game never quits over it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/AssetLoader.h"
#include "game/MyAssets.h"
#include "game/common/MusicDatas.h"
#include "game/common/SoundPlayer.h"
#include "game/states/EndRollState.h"
#include "game/states/GalleryStateU18.h"
#include "game/states/ShortClipState.h"
#include "game/states/TDGameState.h"
#include "game/states/TitleState.h"
#include "game/states/sub/ShireishitsuSceneState.h"
#include "game/td/system/TDGameEngine.h"
#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/util/GxTrace.h"
#include "support/PackLackingAssets.h"
#include "support/TitleFixture.h"
#include "support/TraceLines.h"

using namespace game;

namespace {

class MissingMusicTest : public testsupport::TitleFixture {
protected:
    void SetUp() override {
        TitleFixture::SetUp();
        // Every track missing, as a damaged pack would have them.
        _use = std::make_unique<testsupport::UsePackLackingAssets>();
        _use->pack->noSounds = true;
        _trace = std::make_unique<testsupport::TraceLines>();
    }
    void TearDown() override {
        _trace.reset();
        _use.reset();
        TitleFixture::TearDown();
    }
    // Whether a trace line says the track cannot be played.
    bool told(const std::string& track) const {
        for (const auto& t : _trace->lines)
            if (t.find("Music \"" + track + "\" cannot be played") != std::string::npos) return true;
        return false;
    }
    void clearTraces() { _trace->lines.clear(); }

private:
    std::unique_ptr<testsupport::UsePackLackingAssets> _use;
    std::unique_ptr<testsupport::TraceLines> _trace;
};

} // namespace

TEST_F(MissingMusicTest, EachScreenGoesOnWithoutItsTrackAndSaysWhich) {
    auto after = gx::make<gx::GxState>();
    const struct {
        const char* what;
        std::function<gx::Ref<gx::GxState>()> make;
        std::string track;
    } screens[] = {
        {"title", [] { return gx::make<TitleState>(); }, TitleState::kMusic},
        {"clip", [&] { return gx::make<ShortClipState>("clip_1", after); }, ShortClipState::kMusic},
        {"end roll", [] { return gx::make<EndRollState>(1); }, EndRollState::kMusic},
        {"battle", [] { return gx::make<TDGameState>("1"); }, "bgm_05"},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.what);
        clearTraces();
        auto screen = s.make();
        gx::GxG::switchState(screen);
        frame(30);
        EXPECT_EQ(harness->state(), screen);
        EXPECT_TRUE(told(s.track));
    }

    // The clip still hands over to its next screen when its time is up.
    gx::GxG::switchState(gx::make<ShortClipState>("clip_1", after));
    frame(700);
    EXPECT_EQ(harness->state(), after);

    // The title's buttons still work: the gallery opens.
    gx::GxG::switchState(gx::make<TitleState>());
    frame(135);
    click(240 + 83, 370 + 20);
    frame(40);
    EXPECT_TRUE(harness->stateAs<GalleryStateU18>());
}

TEST_F(MissingMusicTest, TheGalleryAndTheBattleStartGoOnInSilence) {
    auto player = std::make_shared<SoundPlayer>();
    gx::GxG::switchState(gx::make<GalleryStateU18>(player));
    frame(40);
    for (int i = 0; i < MusicDatas::getNumMusic(); ++i) {
        clearTraces();
        click(200, 150 + 35 * i + 12);
        EXPECT_FALSE(player->isPlaying()) << i;
        EXPECT_TRUE(told(MusicDatas::getAssetPath(i))) << i;
    }
    EXPECT_TRUE(harness->stateAs<GalleryStateU18>());

    // The briefing before a battle and the battle itself.
    gx::GxG::switchState(gx::make<TDGameState>("1", false));
    frame();
    auto battle = harness->stateAs<TDGameState>();
    ASSERT_TRUE(battle);
    auto engine = battle->getEngine();
    clearTraces();
    engine->readyGame();
    frame();
    auto briefing = gx::cast<ShireishitsuSceneState>(battle->subState);
    ASSERT_TRUE(briefing);
    EXPECT_TRUE(told("meka_ge_keihou01"));
    briefing->startGame();
    frame(40);
    EXPECT_TRUE(engine->isGameMode());
    EXPECT_TRUE(told("bgm_02"));
    EXPECT_EQ(harness->state(), battle);
}
