#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "BattleFixture.h"
#include "game/Reg.h"
#include "game/states/SimpleNovelState.h"
#include "game/states/TDGameState.h"
#include "game/td/entity/Enemies.h"
#include "game/td/entity/Enemy.h"
#include "game/td/entity/EnemyGroup.h"
#include "game/td/entity/Weapon.h"
#include "game/td/entity/WeaponGroup.h"
#include "game/states/TitleState.h"
#include "gx/GxG.h"
#include "gx/GxGame.h"
#include "gx/animation/GxAnimationController.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"
#include "gx/system/frontEnds/SoundFrontEnd.h"
#include "gx/util/loaders/CachedGraphics.h"
#include "platform/graphics/BitmapData.h"
#include "gx/util/GxSave.h"
#include "platform/app/Lib.h"
#include "support/InputFixture.h"
#include "support/SoftwareCanvas.h"
#include "support/TempSaveDir.h"
#include <iterator>
#include <fstream>
#include "platform/data/Unserializer.h"
#include "platform/data/SharedObject.h"

using namespace game;

TEST(Enemies, TheTenKindsAndTheirNumbers) {
    struct Row {
        const char* id;
        const char* source;
        int health, power, frequency, range, velocity;
        uint32_t color;
        bool falling, trail;
    };
    const Row rows[] = {
        {"santa_zako_1", "enemy_santa_6", 1600, 80, 350, 112, 45, 0x0040FF, false, false},
        {"santa_zako_1_kai", "enemy_santa_6", 1600, 80, 350, 112, 90, 0x0040FF, false, false},
        {"santa_zako_2", "enemy_santa_6", 800, 30, 175, 112, 90, 0x0040FF, false, true},
        {"santa_zako_3", "enemy_santa_6", 500, 10, 100, 112, 180, 0x0040FF, false, true},
        {"santa_1", "enemy_santa_1", 10000, 100, 400, 144, 45, 0xDC143C, false, true},
        {"santa_2", "enemy_santa_2", 10000, 30, 100, 112, 45, 0xFF6347, false, true},
        {"santa_3", "enemy_santa_3", 10000, 700, 1000, 112, 45, 0xADD8E6, false, true},
        {"santa_4", "enemy_santa_4", 10000, 200, 200, 272, 45, 0xFF69B4, false, true},
        {"santa_5", "enemy_santa_5", 10000, 180, 150, 272, 45, 0xA9A9A9, false, true},
        {"santa_7", "enemy_santa_7", 50000, 2000, 250, 368, 30, 0x000000, true, true},
    };
    ASSERT_EQ(Enemies::ids().size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.id);
        EXPECT_EQ(Enemies::ids()[i], r.id);
        EXPECT_EQ(Enemies::getImage(r.id), r.source);
        EXPECT_EQ(Enemies::getWidth(r.id), 32);
        EXPECT_EQ(Enemies::getHeight(r.id), 64);
        EXPECT_EQ(Enemies::getHealth(r.id), r.health);
        EXPECT_EQ(Enemies::getPower(r.id), r.power);
        EXPECT_EQ(Enemies::getFrequency(r.id), r.frequency);
        EXPECT_EQ(Enemies::getRange(r.id), r.range);
        EXPECT_EQ(Enemies::getCollision(r.id), 20);
        EXPECT_EQ(Enemies::getVelocity(r.id), r.velocity);
        EXPECT_EQ(Enemies::getColor(r.id), r.color);
        EXPECT_EQ(Enemies::getFalling(r.id), r.falling);
        EXPECT_EQ(Enemies::getHasTrail(r.id), r.trail);
        EXPECT_TRUE(Enemies::hasAnimation(r.id));
        const auto& a = Enemies::getAnimation(r.id);
        EXPECT_EQ(a.up, std::vector<int32_t>{0});
        EXPECT_EQ(a.right, std::vector<int32_t>{0});
        EXPECT_EQ(a.down, std::vector<int32_t>{1});
        EXPECT_EQ(a.downleft, std::vector<int32_t>{1});
    }
    EXPECT_FALSE(Enemies::exists("santa_6"));
    EXPECT_THROW(Enemies::get("santa_6"), gx::Error);
}

TEST(Enemies, DirectionOfMovementPicksTheAnimation) {
    const std::pair<double, const char*> cases[] = {
        {-180, "right"}, {-158.5, "right"}, {-158, "downright"}, {-113, "downright"}, {-112.9, "down"},
        {-68, "down"},   {-67.9, "downleft"}, {-23, "downleft"}, {0, "left"},        {23, "left"},
        {23.1, "upleft"}, {68, "upleft"},    {90, "up"},         {113, "up"},         {113.1, "upright"},
        {158, "upright"}, {158.1, "right"},  {180, "right"},
    };
    for (auto [d, name] : cases) EXPECT_EQ(Enemy::getDirection(d), name) << d;
}

namespace {

// The battle without the briefing: a stage opened without the pan, weapons
// placed through the engine, and the battle started directly or with only
// the enemies a test adds.
class BattleTest : public td_test::BattleFixture {
protected:
    gx::Ref<Weapon> place(int x, int y, const std::string& kind) {
        auto e = engine();
        if (!e->setWeapon(x, y, kind)) return nullptr;
        return e->getWeaponGroup()->getWeapons().back();
    }
    // The battle mode on, the boosts read, but no waves: the test adds its
    // own enemies.
    struct Engine : TDGameEngine {
        using TDGameEngine::_bGameMode;
    };
    void battleWithoutWaves() {
        auto e = engine();
        static_cast<Engine&>(*e)._bGameMode = true;
        e->getWeaponGroup()->enableExtendedSkill();
    }
    gx::Ref<Enemy> enemy(int cx, int cy, const std::string& kind) {
        engine()->addEnemy(cx, cy, kind);
        return engine()->getEnemyGroup()->getEnemies().back();
    }
    // Clicks the box's yes (its first button) or no (its second).
    void answer(const gx::Ref<FlatDialog>& box, bool yes) {
        std::vector<gx::Ref<FlatButton>> buttons;
        for (auto& m : box->members)
            if (auto b = gx::cast<FlatButton>(m)) buttons.push_back(b);
        ASSERT_EQ(buttons.size(), 2u);
        const auto& r = buttons[yes ? 0 : 1]->button();
        click(static_cast<int>(r->x + r->width / 2), static_cast<int>(r->y + r->height / 2));
    }
    static platform::Dynamic systemData(const char* key) {
        gx::GxSave save;
        save.bind("SYSTEMDATA");
        return save.data.get(key);
    }
    // A pad of the field that is free, first in reading order from row `from`.
    static std::pair<int, int> pad(int from = 0) {
        for (int y = from; y < Reg::level->getLevelHeight(); ++y)
            for (int x = 0; x < 12; ++x)
                if (Reg::level->isLocatabletile(x, y)) return {x, y};
        return {-1, -1};
    }
};

} // namespace

TEST_F(BattleTest, NoWeaponIsALossOnTheFirstBattleStepAndTheRetryBoxThreeSecondsLater) {
    auto e = open("1");
    e->startGame();
    EXPECT_FALSE(e->isFinished());
    EXPECT_GT(e->getEnemyGroup()->getTargetables(), 0);
    frame();
    EXPECT_TRUE(e->isFinished());
    EXPECT_EQ(e->getToastMessage()->text()->get_text(), "防衛失敗！");
    EXPECT_FALSE(e->getDialog2()->visible());
    // 3 s of game time is 187.5 steps of 0.016 s: the box comes in the 188th.
    int n = 0;
    while (!e->getDialog2()->visible() && n < 400) frame(), ++n;
    EXPECT_EQ(n, 188);
    EXPECT_TRUE(e->getDialog2()->visible());
    EXPECT_EQ(e->getDialog2()->message()->get_text(),
              "防衛失敗！\n\nこのステージをやり直しますか？\n（いいえを選ぶとタイトルに戻ります）");
    // Only support vehicles count as nothing either.
    EXPECT_FALSE(systemData("bTDClearFlags").isArray() && systemData("bTDClearFlags").at(0).toBool(false));
}

TEST_F(BattleTest, TheLossBoxRetriesWithoutThePanOrLeadsToTheTitle) {
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        auto e = open("2");
        e->startGame();
        for (int n = 0; n < 400 && !e->getDialog2()->visible(); ++n) frame();
        ASSERT_TRUE(e->getDialog2()->visible());
        auto before = screen();
        answer(e->getDialog2(), yes);
        // The fade: 1 s for a retry, 2 s to the title.
        frame(yes ? 60 : 122);
        EXPECT_EQ(harness->state(), before);
        frame(8);
        if (yes) {
            ASSERT_TRUE(screen());
            EXPECT_NE(screen()->getEngine(), e);
            EXPECT_EQ(screen()->getLevel(), "2");
            EXPECT_FALSE(screen()->getOverlook());
        } else {
            EXPECT_TRUE(harness->stateAs<TitleState>());
        }
        EXPECT_FALSE(e->getSoundPlayer());  // the old engine is gone with its screen
    }
}

TEST_F(BattleTest, AStageClearSetsItsOwnFlag) {
    for (int stage : {2, 4, 6}) {
        SCOPED_TRACE(stage);
        Reg::bTDClearFlags.assign(Reg::bTDClearFlags.size(), false);
        auto e = open(std::to_string(stage));
        e->getWeaponGroup()->addWeapon(0, 0, "C", e.get());
        battleWithoutWaves();  // and no enemy at all: won at once
        frame();
        auto flags = systemData("bTDClearFlags");
        ASSERT_TRUE(flags.isArray());
        for (int i = 0; i < 6; ++i) EXPECT_EQ(flags.at(static_cast<size_t>(i)).toBool(false), i == stage - 1) << i;
    }
}

TEST_F(BattleTest, SupportVehiclesAloneLoseAndAreNeverTargeted) {
    auto e = open("1");
    auto [x, y] = pad();
    auto aid = place(x, y, "aid");
    ASSERT_TRUE(aid);
    EXPECT_FALSE(aid->isAlive());
    EXPECT_FALSE(aid->getBar());
    ASSERT_TRUE(aid->getArea());
    EXPECT_EQ(aid->getArea()->x, x * 32 - 32);
    EXPECT_EQ(e->getWeaponGroup()->getTargetables(), 0);
    EXPECT_TRUE(e->getWeaponGroup()->isGameOver());
    EXPECT_FALSE(e->getWeaponGroup()->search(aid->getX(), aid->getY(), 1000));
    aid->hit(100000);
    EXPECT_EQ(aid->getSprite()->health, 10000);
}

TEST_F(BattleTest, DamageWithEachBoost) {
    auto e = open("1");
    battleWithoutWaves();
    struct Case {
        const char* vehicles;  // "": none, "a": aid, "t": tech, "at": both
        int damage, lost, dealt;
    };
    const Case cases[] = {
        {"", 100, 100, 60}, {"a", 100, 50, 60}, {"t", 100, 100, 120}, {"at", 101, 50, 120}, {"a", 1, 0, 60},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string("vehicles '") + c.vehicles + "' damage " + std::to_string(c.damage));
        // Each case in its own 3 x 3 block, so that the marks do not meet.
        const int cx = 3 * static_cast<int>(i % 4) + 1, cy = 3 * static_cast<int>(i / 4) + 1;
        std::vector<gx::Ref<Weapon>> vehicles;
        // Diagonal and straight neighbours both count.
        for (const char* v = c.vehicles; *v; ++v)
            vehicles.push_back(gx::make<Weapon>(cx - 1, *v == 'a' ? cy - 1 : cy, *v == 'a' ? "aid" : "tech", e.get()));
        auto w = gx::make<Weapon>(cx, cy, "C", e.get());
        w->enableExtendedSkill();
        w->hit(c.damage);
        EXPECT_EQ(w->getSprite()->health, 1000 - c.lost);

        // One shot at an enemy that stands still just below it.
        auto target = enemy(cx, cy + 1, "santa_1");
        target->getPath()->cancel();
        e->getWeaponGroup()->add(w);
        int steps = 0;
        while (target->getSprite()->health == 10000 && steps++ < 60) frame();
        EXPECT_EQ(10000 - target->getSprite()->health, c.dealt);
        e->getWeaponGroup()->remove(w);
        target->hit(100000);
        w->destroy();
        for (auto& v : vehicles) v->destroy();
    }
}

TEST_F(BattleTest, ThePlacedFirstIsTargetedAndTheFirstCreatedIsAimedAt) {
    auto e = open("1");
    battleWithoutWaves();
    // A far weapon placed before a near one.
    auto& wg = *e->getWeaponGroup();
    auto a = wg.addWeapon(0, 0, "C", e.get());
    auto b = wg.addWeapon(5, 5, "C", e.get());
    // From (176, 176): b is at distance 0, a at 160 * sqrt 2 = 226.3.
    EXPECT_EQ(wg.search(176, 176, 112), b);
    EXPECT_EQ(wg.search(176, 176, 206), b);
    // 207 + 20 reaches a too: placed first, it wins over the nearer b.
    EXPECT_EQ(wg.search(176, 176, 207), a);
    // The boundary counts: a at exactly range + collision.
    EXPECT_EQ(wg.search(16 + 132, 16, 112), a);
    EXPECT_EQ(wg.search(16 + 133, 16, 112), nullptr);
    b->hit(100000);
    EXPECT_FALSE(b->isAlive());
    EXPECT_EQ(wg.search(176, 176, 112), nullptr);

    // Enemies: creation order, alive only.
    auto first = enemy(0, 4, "santa_1");
    auto second = enemy(1, 4, "santa_1");
    first->getPath()->cancel();
    second->getPath()->cancel();
    auto& eg = *e->getEnemyGroup();
    EXPECT_EQ(eg.search(second->getX(), second->getY(), 112), first);
    first->hit(100000);
    EXPECT_EQ(eg.search(second->getX(), second->getY(), 112), second);
    EXPECT_EQ(eg.getTargetables(), 1);
}

TEST_F(BattleTest, TheLastEnemyAndTheLastWeaponFallingInOneStepIsAWin) {
    auto e = open("1");
    auto w = e->getWeaponGroup()->addWeapon(0, 0, "C", e.get());
    battleWithoutWaves();
    auto s = enemy(5, 10, "santa_1");
    s->getPath()->cancel();
    frame();
    EXPECT_FALSE(e->isFinished());
    // Both fall between two outcome checks; an enemy at the bottom as well.
    w->hit(100000);
    s->hit(100000);
    e->setGameOver();
    EXPECT_TRUE(e->getWeaponGroup()->isGameOver());
    EXPECT_TRUE(e->getEnemyGroup()->isGameClear());
    frame();
    EXPECT_TRUE(e->isFinished());
    EXPECT_EQ(e->getToastMessage()->text()->get_text(), "防衛成功！");
    EXPECT_EQ(sound->count("teki_yarareta"), 1);
    EXPECT_EQ(sound->count("mikata_yarareta"), 1);
    // Nothing is decided twice; the dead shrink away and stop existing. The
    // fade to the story begins 3 s (187.5 steps) on, in the 188th step,
    // where a loss box would come as well.
    frame(187);
    EXPECT_EQ(e->getBlind()->alpha, 0);
    frame();
    EXPECT_GT(e->getBlind()->alpha, 0);
    EXPECT_FALSE(e->getDialog2()->visible());
    EXPECT_FALSE(s->getSprite()->exists());
    EXPECT_FALSE(w->getSprite()->exists());
}

TEST_F(BattleTest, AnEnemyNearTheBottomLosesWhileAlive) {
    auto e = open("1");
    e->getWeaponGroup()->addWeapon(0, 0, "C", e.get());
    battleWithoutWaves();
    const int rows = Reg::level->getLevelHeight();
    // Sprite top at full height - 64 exactly: not yet.
    auto dead = enemy(11, rows - 1, "santa_1");
    dead->hit(100000);
    auto s = enemy(11, rows - 2, "santa_1");
    s->getPath()->cancel();
    frame();
    EXPECT_FALSE(e->isGameOver());
    s->getSprite()->set_y(s->getSprite()->y + 1);
    frame();
    EXPECT_TRUE(e->isGameOver());
    EXPECT_TRUE(e->isFinished());
    EXPECT_EQ(e->getToastMessage()->text()->get_text(), "防衛失敗！");
}

TEST_F(BattleTest, TheSkySantaFallsStraightDown) {
    auto e = open("6");
    e->getWeaponGroup()->addWeapon(0, 0, "C", e.get());
    battleWithoutWaves();
    auto s = enemy(6, -4, "santa_7");
    EXPECT_FALSE(s->getPath());
    const double y0 = s->getSprite()->y;
    EXPECT_EQ(y0, -128);
    frame(100);
    // 30 px/s for 1.6 s of game time.
    EXPECT_NEAR(s->getSprite()->y - y0, 48, 1e-6);
    EXPECT_EQ(s->getSprite()->x, 192);
    EXPECT_EQ(s->getSprite()->animation->get_name(), std::optional<std::string>("up"));
    EXPECT_DOUBLE_EQ(s->getSprite()->angle, 0);
    EXPECT_EQ(s->getBulletColor(), 0x99000000u);
}

TEST_F(BattleTest, AWalkerFollowsItsColumnFacingDown) {
    auto e = open("1");
    e->getWeaponGroup()->addWeapon(0, 0, "C", e.get());
    battleWithoutWaves();
    auto s = enemy(5, -3, "santa_zako_1_kai");
    ASSERT_TRUE(s->getPath());
    // The first way point is the centre of its column's top cell.
    EXPECT_EQ((*s->getPath()->nodes)[0]->x, 5 * 32 + 16);
    EXPECT_EQ((*s->getPath()->nodes)[0]->y, 16);
    frame(2);
    EXPECT_DOUBLE_EQ(s->getSprite()->velocity->y, 90);
    EXPECT_EQ(s->getSprite()->animation->get_name(), std::optional<std::string>("up"));
    EXPECT_EQ(s->getSprite()->animation->frameIndex, 0);
    EXPECT_EQ(s->getBar()->y, s->getSprite()->y - 16);
}

TEST_F(BattleTest, FiringIntervalsBulletTravelAndTheOneShotGun) {
    auto e = open("1");
    battleWithoutWaves();
    // "C" fires every 150 ms; its bullet flies at 1000 px/s.
    auto w = e->getWeaponGroup()->addWeapon(2, 2, "C", e.get());
    auto s = enemy(2, 5, "santa_1");  // centre 112 px below the weapon's
    s->getPath()->cancel();
    sound->played.clear();
    frame();  // the search
    EXPECT_EQ(w->getTarget(), s);
    EXPECT_EQ(w->bulletsInFlight(), 0u);
    int firstShotStep = -1, firstHitStep = -1;
    for (int step = 1; step <= 125; ++step) {  // 2 s
        frame();
        if (firstShotStep < 0 && sound->count("a_shoot") > 0) firstShotStep = step;
        if (firstHitStep < 0 && s->getSprite()->health < 10000) firstHitStep = step;
    }
    // The countdown of 0.15 s (9.4 steps) ran from the placement.
    EXPECT_EQ(firstShotStep, 9);
    // 112 px at 16 px a step: 7 steps of flight from the step after the
    // shot, the arrival seen by the path in the 8th.
    EXPECT_EQ(firstHitStep - firstShotStep, 8);
    EXPECT_EQ(10000 - s->getSprite()->health, 60 * (sound->count("a_shoot") - w->bulletsInFlight()));
    // The countdown restarts in the step after it ends: a shot every 10
    // steps from step 9, 12 of them by step 125.
    EXPECT_EQ(sound->count("a_shoot"), 12);
    EXPECT_EQ(w->getSprite()->animation->get_name(), std::optional<std::string>("back"));

    // "A2": one bullet, then never again.
    auto big = e->getWeaponGroup()->addWeapon(8, 2, "A2", e.get());
    auto s2 = enemy(8, 4, "santa_3");
    s2->getPath()->cancel();
    sound->played.clear();
    frame(200);
    EXPECT_FALSE(big->isAttackable());
    EXPECT_EQ(s2->getSprite()->health, 10000 - 3000);
}

// A shell is white, 5 x 10, as before, but with a dark rim around it so it
// stands out on the snow; every shot shares the one picture.
TEST_F(BattleTest, OurShellsAreWhiteWithADarkRim) {
    auto e = open("1");
    battleWithoutWaves();
    auto w = e->getWeaponGroup()->addWeapon(2, 2, "C", e.get());
    auto s = enemy(2, 5, "santa_1");
    s->getPath()->cancel();
    // The second shot, so that the picture is the shared one, not new.
    for (int i = 0; i < 60 && sound->count("a_shoot") < 2; ++i) frame();
    ASSERT_EQ(w->bulletsInFlight(), 1u);
    auto picture = gx::GxG::bitmap->get("weapon_bullet");
    ASSERT_TRUE(picture && picture->bitmap);
    const auto& bmp = *picture->bitmap;
    ASSERT_EQ(bmp.width(), 7);
    ASSERT_EQ(bmp.height(), 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 7; ++x) {
            const uint32_t p = bmp.getPixel32(x, y);
            const bool corner = (x == 0 || x == 6) && (y == 0 || y == 11);
            const bool rim = !corner && (x == 0 || x == 6 || y == 0 || y == 11);
            if (corner) EXPECT_EQ(p >> 24, 0u) << x << "," << y;
            else if (rim) {
                EXPECT_GE(p >> 24, 0xC0u) << x << "," << y;
                EXPECT_LT((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF), 3u * 0x50) << x << "," << y;
            } else {
                EXPECT_EQ(p, 0xFFFFFFFFu) << x << "," << y;
            }
        }
    int shells = 0;
    for (const auto& m : w->members)
        if (auto sprite = gx::cast<gx::GxSprite>(m); sprite && sprite->get_pixels() == picture->bitmap) ++shells;
    EXPECT_EQ(shells, 1);
}

TEST_F(BattleTest, ABulletForADroppedTargetDoesNoHarm) {
    auto e = open("1");
    battleWithoutWaves();
    auto w = e->getWeaponGroup()->addWeapon(2, 2, "B", e.get());  // 400 a shot, every 900 ms
    auto s = enemy(2, 6, "santa_1");
    s->getPath()->cancel();
    frame(70);  // the first shot is out
    ASSERT_GE(sound->count("a_shoot"), 1);
    const double h = s->getSprite()->health;
    // Switch the weapon's aim mid-flight: move the enemy out of reach.
    while (w->bulletsInFlight() == 0) frame();
    s->getSprite()->set_x(s->getSprite()->x + 400);
    frame(30);
    EXPECT_EQ(s->getSprite()->health, h);
    EXPECT_EQ(w->bulletsInFlight(), 0u);
    EXPECT_FALSE(w->getTarget());
}

namespace {

// A strong fixed deployment: a fast gatling on every pad, row by row.
void deployEverywhere(TDGameEngine& e, const std::string& kind) {
    for (int y = 0; y < Reg::level->getLevelHeight(); ++y)
        for (int x = 0; x < 12; ++x)
            if (Reg::level->isLocatabletile(x, y)) e.setWeapon(x, y, kind);
}

// Where everything stands and how healthy it is, one line a step.
std::string snapshot(TDGameEngine& e) {
    std::ostringstream out;
    out.precision(17);
    for (const auto& en : e.getEnemyGroup()->getEnemies())
        out << en->getSprite()->x << ',' << en->getSprite()->y << ',' << en->getSprite()->health << ';';
    for (const auto& w : e.getWeaponGroup()->getWeapons()) out << w->getSprite()->health << ',' << w->bulletsInFlight() << ';';
    out << e.isFinished();
    return out.str();
}

} // namespace

TEST_F(BattleTest, MoneyModeWinsStageOneSavesTheClearAtOnceAndTheStoryGoesOn) {
    Reg::bTDMoneyMoneyMode = true;
    auto e = open("1");
    deployEverywhere(*e, "C2");
    e->startGame();
    int steps = 0;
    while (!e->isFinished() && steps++ < 30000) frame();
    ASSERT_TRUE(e->isFinished());
    EXPECT_EQ(e->getToastMessage()->text()->get_text(), "防衛成功！");
    EXPECT_TRUE(e->getEnemyGroup()->isGameClear());
    EXPECT_TRUE(Reg::bTDClearFlags[0]);
    // Saved before the pause and the fade.
    auto flags = systemData("bTDClearFlags");
    ASSERT_TRUE(flags.isArray());
    EXPECT_TRUE(flags.at(0).toBool(false));
    EXPECT_FALSE(flags.at(1).toBool(false));
    EXPECT_EQ(e->getBlind()->alpha, 0);
    // The fade begins in the 188th step: 3 s are 187.5 steps.
    frame(187);
    EXPECT_EQ(e->getBlind()->alpha, 0);
    frame();
    EXPECT_GT(e->getBlind()->alpha, 0);
    EXPECT_TRUE(screen());
    frame(132);  // the 2-second fade, then the switch
    auto story = harness->stateAs<SimpleNovelState>();
    ASSERT_TRUE(story);
    EXPECT_EQ(story->script(), "sc_11");
    // Written off the winning step, and on disk before the story screen opened.
    EXPECT_FALSE(platform::SharedObject::writesPending());
    std::ifstream in(saves.path() + "SYSTEMDATA.sol", std::ios::binary);
    const std::string onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto stored = platform::Unserializer::run(onDisk).get("bTDClearFlags");
    ASSERT_TRUE(stored.isArray());
    EXPECT_TRUE(stored.at(0).toBool(false));
}

TEST_F(BattleTest, TheSameDeploymentFightsTheSameBattle) {
    Reg::bTDMoneyMoneyMode = true;
    std::vector<std::string> runs[2];
    for (auto& run : runs) {
        auto e = open("2");
        deployEverywhere(*e, "A");
        e->startGame();
        for (int step = 0; step < 1500 && !e->isFinished(); ++step) {
            frame();
            run.push_back(snapshot(*e));
        }
        gx::GxG::switchState(gx::make<gx::GxState>());
        frame();
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (size_t i = 0; i < runs[0].size(); ++i) ASSERT_EQ(runs[0][i], runs[1][i]) << "step " << i;
}

// The battle in the platform's own window (an X window under Xvfb in CI):
// a gun on every pad, support trucks among them, the stage's waves under
// way; the window shows what the headless renderer draws of the same frame.
// A developer can watch it: GX_BATTLE_STAGE=N (default 1) picks the stage,
// GX_HOLD_SECONDS=S keeps it running in real time.
class RealWindowBattle : public BattleTest {
protected:
    test::GameOptions gameOptions() const override {
        test::GameOptions o;
        o.window = true;
        return o;
    }
};

TEST_F(RealWindowBattle, WavesUnderFireLookAsTheyDoHeadless) {
    ASSERT_NE(platform::Lib::renderer(), nullptr);
    const char* stage = std::getenv("GX_BATTLE_STAGE");
    Reg::bTDMoneyMoneyMode = true;
    auto e = open(stage ? stage : "1");
    int n = 0;
    const char* kinds[] = {"A", "C", "B", "aid", "C2", "A", "tech", "C"};
    for (int y = 0; y < Reg::level->getLevelHeight(); ++y)
        for (int x = 0; x < 12; ++x)
            if (Reg::level->isLocatabletile(x, y)) e->setWeapon(x, y, std::string(kinds[n++ % 8]));
    e->getWeaponDeployWindow()->disable();
    e->startGame();
    frame(600);
    EXPECT_FALSE(e->getEnemyGroup()->getEnemies().empty()) << "the waves are on the field";

    gx::GxG::mouse->set_visible(false);
    auto shot = harness->readWindow();
    ASSERT_TRUE(shot);
    testsupport::SoftwareCanvas canvas(640, 480);
    platform::RenderContext ctx = canvas.context();
    harness->game->render(ctx);
    testsupport::expectSamePixels(*shot, *canvas.readBack(), "battle_window");
    harness->holdForViewer();
}
