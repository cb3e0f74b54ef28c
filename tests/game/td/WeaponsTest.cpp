/*
 * Checks the weapon table, the error an unknown kind raises, where the panel's range-word
 * thresholds lie, and how the describe panel switches between its prompt and a chosen kind. The
 * panel tests load BattleAssets and build a GameHarness. They add the panel to the harness state,
 * then call updateWeaponDescribe with a kind id or nullopt and read back its text objects. The
 * last test finds the rows of the panel's gold rules in its picture and the rows each rendered
 * text inks, and requires that the two sets never meet.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "BattleAssets.h"
#include "game/td/entity/Weapons.h"
#include "game/td/system/WeaponDescribeWindow.h"
#include "gx/GxError.h"
#include "gx/util/GxPoint.h"
#include "support/GameHarness.h"

using namespace game;

// Rows are listed in the order ids() returns, so row i pairs with ids()[i]. Every kind shares
// collision 20, and the targetable kinds are exactly the ones with an animation.
TEST(Weapons, TheSevenKindsWithTheirNumbers) {
    struct Row {
        const char* id;
        const char* name;
        int cost, health, power;
        double frequency;
        int range;
        bool targetable;
        const char* rangeWord;
    };
    const Row rows[] = {
        {"A", "弐式大", 400, 1000, 100, 400, 80, true, "小"},
        {"A2", "弐式大ロ砲弾", 1000, 3000, 3000, 1, 112, true, "中"},
        {"B", "NJ型地対空迎撃ミサイル", 1200, 400, 400, 900, 144, true, "大"},
        {"C", "JA1型対空機関砲", 800, 1000, 60, 150, 112, true, "中"},
        {"C2", "JA1型対空機関砲改", 1800, 1000, 60, 100, 112, true, "中"},
        {"aid", "救援車両", 2200, 10000, 0, 0, 48, false, "小"},
        {"tech", "補給車両", 2500, 10000, 0, 0, 48, false, "小"},
    };
    // Asserted first, so the loop over seven rows cannot index past the end of ids().
    ASSERT_EQ(Weapons::ids().size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.id);
        EXPECT_EQ(Weapons::ids()[i], r.id);
        EXPECT_EQ(Weapons::getName(r.id), r.name);
        EXPECT_EQ(Weapons::getThumb(r.id), std::string("weapon_") + r.id + "_thumb");
        EXPECT_EQ(Weapons::getImage(r.id), std::string("weapon_") + r.id);
        EXPECT_EQ(Weapons::getCost(r.id), r.cost);
        EXPECT_EQ(Weapons::getHealth(r.id), r.health);
        EXPECT_EQ(Weapons::getPower(r.id), r.power);
        EXPECT_EQ(Weapons::getFrequency(r.id), r.frequency);
        EXPECT_EQ(Weapons::getRange(r.id), r.range);
        EXPECT_EQ(Weapons::getCollision(r.id), 20);
        EXPECT_EQ(Weapons::getTargetable(r.id), r.targetable);
        // Both the animation checks follow the targetable flag, so aid and tech have neither a
        // flag nor an animation.
        EXPECT_EQ(Weapons::hasAnimation(r.id), r.targetable);
        EXPECT_EQ(Weapons::getAnimation(r.id) != nullptr, r.targetable);
        // Each kind's own range goes through the panel's bucketing: 48 and 80 give the first word,
        // 112 the second, 144 the third.
        EXPECT_EQ(WeaponDescribeWindow::getRange(Weapons::getRange(r.id)), r.rangeWord);
    }
    const auto* a = Weapons::getAnimation("C2");
    ASSERT_TRUE(a);
    // C2's animation has one front frame, 0, and one back frame, 3.
    EXPECT_EQ(a->front, std::vector<int32_t>{0});
    EXPECT_EQ(a->back, std::vector<int32_t>{3});
    EXPECT_EQ(Weapons::getDescription("A"), "指令所からの操作で無人照準してくれている\nどこかの倉庫のデッドストック品");
    EXPECT_EQ(Weapons::getDescription("tech"), "周辺にある大砲の威力が上昇する");
}

TEST(Weapons, AnUnknownKindIsAnErrorNamingIt) {
    // Each id is wrong in a different way: empty, a lower-case letter, an unused letter, and a
    // real id with a trailing space. The thrown gx::Error's message must contain the id in double
    // quotes.
    for (const char* id : {"", "a", "D", "A "}) {
        try {
            Weapons::getCost(id);
            // Reached only if getCost returned instead of throwing.
            ADD_FAILURE() << id;
        } catch (const gx::Error& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + id + "\""), std::string::npos) << e.what();
        }
    }
}

TEST(WeaponDescribeWindow, RangeWordsAtTheirEdges) {
    // The cases sit on each side of the boundaries. 80 and 81 switch words, and so do 112 and 113.
    // -1 falls to the last word, not the first.
    const std::pair<int, const char*> cases[] = {{0, "小"},   {80, "小"},   {81, "中"}, {112, "中"},
                                                 {113, "大"}, {144, "大"}, {-1, "大"}};
    for (const auto& [range, word] : cases) EXPECT_EQ(WeaponDescribeWindow::getRange(range), word) << range;
}

TEST(WeaponDescribeWindow, PromptOrTheChosenKind) {
    td_test::BattleAssets assets;
    test::GameHarness h;
    auto panel = gx::make<WeaponDescribeWindow>();
    h.state()->add(panel);
    // A fresh panel shows only the prompt. The details group stays hidden until a kind is chosen.
    EXPECT_TRUE(panel->message()->visible());
    EXPECT_FALSE(panel->uigroup()->visible());
    EXPECT_EQ(panel->message()->get_text(), "↑兵器を選択しよう！↑");

    panel->updateWeaponDescribe(std::string("A"));
    EXPECT_FALSE(panel->message()->visible());
    EXPECT_TRUE(panel->uigroup()->visible());
    EXPECT_EQ(panel->weaponName()->get_text(), "★ 弐式大");
    // Two values per label, each on its own line with a leading space. Label 2 turns range 80 into
    // its word through getRange.
    EXPECT_EQ(panel->weaponLabel1()->get_text(), " コスト: 400\n 耐久力: 1000");
    EXPECT_EQ(panel->weaponLabel2()->get_text(), " 攻撃力: 100\n 効果範囲: 小");
    EXPECT_EQ(panel->weaponDesc()->get_text(), Weapons::getDescription("A"));
    EXPECT_EQ(panel->weaponLabel2()->x, 516);

    // nullopt puts the panel back in its prompt state.
    panel->updateWeaponDescribe(std::nullopt);
    EXPECT_TRUE(panel->message()->visible());
    EXPECT_FALSE(panel->uigroup()->visible());
}

TEST(WeaponDescribeWindow, TheRulesOfThePanelPassBetweenTheLinesOfText) {
    td_test::BattleAssets assets;
    test::GameHarness h;
    auto panel = gx::make<WeaponDescribeWindow>();
    h.state()->add(panel);
    // The panel's picture is the member after the backdrop; its gold rules
    // are the rows whose middle pixel is far more red than blue.
    auto picture = gx::cast<gx::GxSprite>(panel->members[1]);
    ASSERT_TRUE(picture);
    const auto pixels = picture->get_pixels();
    ASSERT_TRUE(pixels);
    std::set<int> rules;
    for (int y = 0; y < pixels->height(); ++y) {
        const uint32_t p = pixels->getPixel32(pixels->width() / 2, y);
        // A rule row needs a non-zero alpha and red more than 60 above blue. Rows are stored in
        // screen y by adding the sprite's y.
        if ((p >> 24) > 0 && int((p >> 16) & 0xFF) - int(p & 0xFF) > 60) rules.insert(static_cast<int>(picture->y) + y);
    }
    // Without any rule rows, the later check would pass with nothing to compare.
    ASSERT_EQ(rules.empty(), false);
    // Every row a text inks (its shadow included) on the screen.
    auto inkRows = [](const gx::Ref<gx::GxText>& t, std::set<int>& rows) {
        // Brought up to date before its pixels are read, since updateWeaponDescribe may have just
        // changed the text.
        t->calcFrame();
        const auto b = t->get_pixels();
        if (!b) return;
        for (int y = 0; y < b->height(); ++y)
            for (int x = 0; x < b->width(); ++x)
                if ((b->getPixel32(x, y) >> 24) >= 0x60) {
                    // The bitmap row becomes a screen row: the text's y, minus its offset y, plus
                    // the row.
                    rows.insert(static_cast<int>(t->y - t->offset->y) + y);
                    break;
                }
    };
    auto check = [&](const std::vector<gx::Ref<gx::GxText>>& texts, const std::string& what) {
        std::set<int> rows;
        for (const auto& t : texts) inkRows(t, rows);
        ASSERT_FALSE(rows.empty()) << what;
        for (int r : rules) EXPECT_EQ(rows.count(r), 0u) << what << ": a rule on row " << r << " crosses the text";
    };
    check({panel->message()}, "the prompt");
    // Every kind is checked, since the name, label and description text differ from kind to kind.
    for (const std::string& id : Weapons::ids()) {
        panel->updateWeaponDescribe(id);
        check({panel->weaponName(), panel->weaponLabel1(), panel->weaponLabel2(), panel->weaponDesc()}, id);
    }
}
