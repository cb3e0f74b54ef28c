// A pack that lacks an asset, as the pack tool writes one when an asset is
// left out: a screen that can do without the asset opens without it and says
// so once; a clip is passed over; one that cannot open gives way to the
// title, with a box the player closes. The game never ends over it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/AssetLoader.h"
#include "game/MyAssets.h"
#include "game/Reg.h"
#include "game/common/ui/FlatNotice.h"
#include "game/novel/system/NovelEngine.h"
#include "game/states/EndRollState.h"
#include "game/states/GalleryStateU18.h"
#include "game/states/Hint1State.h"
#include "game/states/InitializeState.h"
#include "game/states/ShortClipState.h"
#include "game/common/ScreenFlow.h"
#include "game/common/SoundPlayer.h"
#include "game/states/SimpleNovelState.h"
#include "game/states/TDGameState.h"
#include "game/states/TitleState.h"
#include "game/states/TutorialState.h"
#include "game/states/sub/ShireishitsuSceneState.h"
#include "game/td/system/TDGameEngine.h"
#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/GxGame.h"
#include "gx/util/GxTrace.h"
#include "platform/app/Lib.h"
#include "support/PackLackingAssets.h"
#include "support/TitleFixture.h"
#include "support/TraceLines.h"

using namespace game;

namespace {

using testsupport::PackLackingAssets;

class MissingAssetTest : public testsupport::TitleFixture {
protected:
    void SetUp() override {
        TitleFixture::SetUp();
        _use = std::make_unique<testsupport::UsePackLackingAssets>();
        pack = _use->pack;
        ScreenFlow::install(*harness->game);
        _trace = std::make_unique<testsupport::TraceLines>();
    }
    void TearDown() override {
        _trace.reset();
        pack.reset();
        _use.reset();
        TitleFixture::TearDown();
    }

    // The trace lines that hold both parts.
    int tracesWith(const std::string& a, const std::string& b = "") const {
        const auto& traces = _trace->lines;
        return static_cast<int>(std::count_if(traces.begin(), traces.end(), [&](const std::string& t) {
            return t.find(a) != std::string::npos && t.find(b) != std::string::npos;
        }));
    }
    gx::Ref<FlatNotice> notice() const {
        auto title = harness->stateAs<TitleState>();
        return title ? title->notice() : nullptr;
    }
    // The title after a screen that could not open: the box, in Japanese
    // alone, holds the buttons until the player closes it; then they work.
    // The trace names the asset.
    void expectTitleTellingOf(const std::string& asset) {
        auto title = harness->stateAs<TitleState>();
        ASSERT_TRUE(title);
        ASSERT_TRUE(notice());
        const std::string text = notice()->message()->get_text();
        EXPECT_EQ(text, ScreenFlow::cannotOpenMessage());
        EXPECT_NE(text.find("タイトルに戻ります"), std::string::npos) << text;
        EXPECT_FALSE(std::any_of(text.begin(), text.end(), [](char c) {
            return std::isalpha(static_cast<unsigned char>(c));
        })) << text;
        EXPECT_EQ(tracesWith("cannot open", "\"" + asset + "\""), 1);
        // Left alone, it waits; nothing ends the game.
        frame(135);
        EXPECT_EQ(harness->state(), title);
        EXPECT_TRUE(notice());
        EXPECT_FALSE(platform::Lib::closeRequested());
        click(240 + 83, 370 + 20);  // the gallery button, under the box
        frame(40);
        EXPECT_EQ(harness->state(), title);
        const auto& ok = notice()->okButton()->button();
        click(static_cast<int>(ok->x + ok->width / 2), static_cast<int>(ok->y + ok->height / 2));
        EXPECT_FALSE(notice());
        click(240 + 83, 370 + 20);
        frame(40);
        EXPECT_TRUE(harness->stateAs<GalleryStateU18>());
        EXPECT_FALSE(platform::Lib::closeRequested());
    }

    void clearTraces() { _trace->lines.clear(); }

    std::shared_ptr<PackLackingAssets> pack;

private:
    std::unique_ptr<testsupport::UsePackLackingAssets> _use;
    std::unique_ptr<testsupport::TraceLines> _trace;
};

} // namespace

TEST_F(MissingAssetTest, AScreenThatCannotOpenGivesWayToTheTitleWithABox) {
    const struct {
        const char* what;
        const char* lacking;
        ScreenFlow::Screen screen;
    } cases[] = {
        {"a battle without its map's tiles", "l_3_tileset", ScreenFlow::battle("3")},
        {"a battle without the rule tiles", "ruletiles", ScreenFlow::battle("1", false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearTraces();
        pack->lacking = {c.lacking};
        ScreenFlow::go(c.screen);
        frame();
        expectTitleTellingOf(c.lacking);
    }
}

// A clip the pack cannot give, reached from the story: the story goes on with
// the scene the clip would have led to, never by way of the title, and the
// trace names the clip once. A fault that is no missing asset still ends at
// the title.
TEST_F(MissingAssetTest, TheStoryGoesOnPastAClipThePackCannotGive) {
    const struct {
        const char* what;
        const char* scene; // ends with the clip
        int from;          // a command index near its end
        int year;
        const char* clip;
        const char* then;
    } cases[] = {
        {"the first winter's clip", "sc_12", 100, 0, "clip_1", "sc_04"},
        {"a route's prologue clip", "sc_04", 70, 1, "clip_11", "sc_21"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearTraces();
        pack->lacking = {c.clip};
        Reg::year = c.year;
        gx::GxG::switchState(gx::make<SimpleNovelState>(c.scene, c.from));
        frame(70);
        auto story = harness->stateAs<SimpleNovelState>();
        ASSERT_TRUE(story);
        ASSERT_EQ(story->engine()->script()->getCurrentScript(), c.scene);
        for (int i = 0; i < 60 && harness->state() == story; ++i) {
            click(320, 240);
            frame(20);
            ASSERT_FALSE(harness->stateAs<TitleState>()) << "at click " << i;
            ASSERT_FALSE(harness->stateAs<ShortClipState>()) << "at click " << i;
        }
        auto next = harness->stateAs<SimpleNovelState>();
        ASSERT_TRUE(next);
        ASSERT_NE(next, story);
        frame(70);
        EXPECT_EQ(next->engine()->script()->getCurrentScript(), c.then);
        EXPECT_EQ(next->engine()->error(), "");
        EXPECT_EQ(harness->state(), next);
        EXPECT_EQ(
            tracesWith("Clip \"" + std::string(c.clip) + "\" cannot be shown; going on without it", "\"damaged.dat\""),
            1);
        EXPECT_EQ(tracesWith("cannot open"), 0);
    }

    // Memory running out while the clip's picture is read is no missing clip.
    clearTraces();
    pack->lacking.clear();
    pack->outOfMemory = {"clip_1"};
    ScreenFlow::go(ScreenFlow::clip("clip_1", "sc_04"));
    frame();
    ASSERT_TRUE(harness->stateAs<TitleState>());
    EXPECT_TRUE(notice());
    EXPECT_EQ(tracesWith("cannot open", "bad_alloc"), 1);
    EXPECT_EQ(tracesWith("Clip \"clip_1\""), 0);
}

// The battle opened; its map's tiles went missing before the retry.
TEST_F(MissingAssetTest, ABattleRetryWithoutItsMapGivesWayToTheTitle) {
    ScreenFlow::go(ScreenFlow::battle("1"));
    frame();
    ASSERT_TRUE(harness->stateAs<TDGameState>());
    pack->lacking = {"l_1_tileset"};
    tap(SDLK_ESCAPE);
    ASSERT_TRUE(harness->state()->subState);
    click(200, 290);  // はい
    frame();
    expectTitleTellingOf("l_1_tileset");
}

// The start-up screens and the title have no title to fall back on: their
// errors go on to the start-up error path, as a pack that cannot be opened
// always did.
TEST_F(MissingAssetTest, TheFirstScreensAndTheTitleFallBackOnNothing) {
    const auto& failed = harness->game->onStateCreateFailed;
    ASSERT_TRUE(failed);
    const gx::Error error("no picture");
    EXPECT_FALSE(failed(gx::make<InitializeState>(), error));
    EXPECT_FALSE(failed(gx::make<TitleState>(), error));
    EXPECT_TRUE(gx::cast<TitleState>(failed(gx::make<Hint1State>(), error)));
}

// Without any picture of the pack, the screens whose pictures are scenery
// open without them; each says which picture it lacks, naming the pack.
TEST_F(MissingAssetTest, ScreensOpenWithoutTheirPicturesAndSayWhichOnce) {
    pack->noPictures = true;
    const struct {
        const char* what;
        ScreenFlow::Screen screen;
        const char* picture;
    } screens[] = {
        {"title", ScreenFlow::title(), "bg_title"},
        {"gallery", ScreenFlow::gallery(nullptr), "bg_kirakira"},
        {"end roll", ScreenFlow::endRoll(2), "ch_3_egao"},
        {"how to play", ScreenFlow::tutorial(), "bg_howtoplay"},
        {"hint", ScreenFlow::hint(), "bg_hint1"},
        {"title again", ScreenFlow::title(), "bg_title"},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.what);
        clearTraces();
        ScreenFlow::go(s.screen);
        frame(3);
        auto screen = harness->state();
        EXPECT_FALSE(gx::cast<TitleState>(screen) && notice());
        frame(30);
        EXPECT_EQ(harness->state(), screen);
        EXPECT_EQ(tracesWith("Picture \"" + std::string(s.picture) + "\"", "\"damaged.dat\""), 1);
    }
    EXPECT_FALSE(platform::Lib::closeRequested());

    // The briefing over a battle whose map is whole.
    pack->noPictures = false;
    pack->lacking = {"bg_shireishitsu_teki"};
    gx::GxG::switchState(gx::make<TDGameState>("1", false));
    frame();
    auto battle = harness->stateAs<TDGameState>();
    ASSERT_TRUE(battle);
    battle->getEngine()->readyGame();
    frame(5);
    EXPECT_TRUE(gx::cast<ShireishitsuSceneState>(battle->subState));
    EXPECT_EQ(tracesWith("Picture \"bg_shireishitsu_teki\""), 1);
}

// A briefing whose scenario the pack lacks: the battle starts without it.
TEST_F(MissingAssetTest, ABattleStartsWithoutABriefingThePackLacks) {
    pack->lacking = {"sc_l1"};
    gx::GxG::switchState(gx::make<TDGameState>("1", false));
    frame();
    auto battle = harness->stateAs<TDGameState>();
    ASSERT_TRUE(battle);
    battle->getEngine()->readyGame();
    frame(60);
    EXPECT_TRUE(battle->getEngine()->isGameMode());
    EXPECT_FALSE(battle->subState);
    EXPECT_EQ(harness->state(), battle);
    EXPECT_EQ(tracesWith("Briefing \"sc_l1\"", "\"damaged.dat\""), 1);
}

// "はじめから" on a pack without the first track: the story's music command
// goes on in silence, as the gallery does, and says so; a scene picture the
// pack lacks is left out the same way. Played again on the same screen, the
// story does not say it again.
TEST_F(MissingAssetTest, TheStoryGoesOnWithoutAMissingTrackOrPicture) {
    pack->lacking = {"bgm_01", "bg_street"};
    frame(135);
    click(240 + 83, 220 + 20);  // はじめから
    frame(150);
    for (int round = 0; round < 2; ++round) {
        auto story = harness->stateAs<SimpleNovelState>();
        ASSERT_TRUE(story);
        auto engine = story->engine();
        for (int i = 0; i < 12; ++i) {
            click(320, 240);
            frame(20);
        }
        EXPECT_EQ(engine->error(), "") << round;
        EXPECT_GT(engine->script()->getCurrentIndex(), 10) << round;
        EXPECT_FALSE(engine->soundPlayer()->isPlaying());
        // Once each, naming the asset, though the story began twice.
        EXPECT_EQ(tracesWith("Music \"bgm_01\" cannot be played", "\"damaged.dat\""), 1);
        EXPECT_EQ(tracesWith("Picture \"bg_street\"", "\"damaged.dat\""), 1);
        story->restart("sc_01");
        frame(60);
    }
}
