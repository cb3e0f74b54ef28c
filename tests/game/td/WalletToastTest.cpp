#include <gtest/gtest.h>

#include <algorithm>

#include "BattleAssets.h"
#include "game/td/system/ToastMessage.h"
#include "game/td/system/Wallet.h"
#include "support/GameHarness.h"

using namespace game;

TEST(Wallet, ChargesPaysAndShowsTheBalance) {
    td_test::BattleAssets assets;
    test::GameHarness h;
    auto w = gx::make<Wallet>();
    h.state()->add(w);
    EXPECT_EQ(w->label()->get_text(), "0 Gold ");
    w->charge(1200);
    EXPECT_TRUE(w->canPay(1200));
    EXPECT_FALSE(w->canPay(1201));
    w->pay(1200);
    EXPECT_EQ(w->getBalance(), 0);
    w->pay(5);  // callers check first; the wallet only counts
    EXPECT_EQ(w->label()->get_text(), "-5 Gold ");
}

TEST(Wallet, EverySumFitsOnOneLineInsideTheBackdrop) {
    td_test::BattleAssets assets;
    test::GameHarness h;
    const struct {
        int32_t balance;
        bool fullSize;  // shown at the wallet's own size 32
    } cases[] = {{0, true}, {1200, true}, {20000, true}, {9999999, false}, {-2147483647 - 1, false}, {-5, true}};
    for (const auto& c : cases) {
        auto w = gx::make<Wallet>();
        h.state()->add(w);
        w->charge(c.balance);
        const auto& label = w->label();
        const auto field = label->get_textField();
        EXPECT_EQ(label->get_text(), std::to_string(c.balance) + " Gold ");
        EXPECT_EQ(field->numLines(), 1) << c.balance;
        // The field's 2-pixel gutter on each side stays inside the 220 x 60 backdrop at (410, 340).
        EXPECT_LE(field->textWidth() + 4, 220) << c.balance;
        EXPECT_LE(label->y + field->textHeight() + 4, 340 + 60) << c.balance;
        EXPECT_EQ(label->get_size() == Wallet::kFontSize, c.fullSize) << c.balance;
        // Paying back down restores the full size.
        w->pay(c.balance);
        EXPECT_EQ(label->get_size(), Wallet::kFontSize);
        h.state()->remove(w);
        w->destroy();
    }
}

TEST(ToastMessage, PulsesTwiceThenFadesAndANewMessageCutsIn) {
    td_test::BattleAssets assets;
    test::GameHarness h;
    auto t = gx::make<ToastMessage>();
    h.state()->add(t);
    const auto& text = t->text();
    t->makeText("そこには置けない！");
    EXPECT_EQ(text->get_text(), "そこには置けない！");
    EXPECT_EQ(text->alpha, 0.5);
    EXPECT_EQ(text->get_size(), 40);
    EXPECT_EQ(text->borderStyle, gx::GxText::BORDER_OUTLINE);
    EXPECT_EQ(text->borderColor & 0xFFFFFF, 0x222222u);
    EXPECT_EQ(text->color & 0xFFFFFF, 0xFFFFFFu);

    // One second in: cut off by a second message, which starts at 0.5 again.
    h.frames(63);
    auto first = t->tween();
    t->makeText("お金が足りない…", 0xFFFF0000);
    EXPECT_NE(t->tween(), first);
    EXPECT_TRUE(first->finished || !first->active);
    EXPECT_EQ(text->alpha, 0.5);
    EXPECT_EQ(text->get_text(), "お金が足りない…");

    // Four legs of 0.5 s, then 0.3 s of fading: gone after about 2.3 s.
    h.frames(130);  // 2.08 s
    EXPECT_TRUE(text->visible());
    h.frames(20);  // 2.4 s
    EXPECT_FALSE(text->visible());
    EXPECT_EQ(text->alpha, 0);
}

TEST(ToastMessage, PreparedMessagesShowAsMadeOnesAndCutInLikeThem) {
    td_test::BattleAssets assets;
    test::GameHarness h;
    auto t = gx::make<ToastMessage>();
    h.state()->add(t);
    t->prepare("防衛成功！");
    t->prepare("防衛成功！");  // once is enough
    const auto base = t->text();
    h.frames(1);
    EXPECT_FALSE(base->visible() && base->get_text() == "防衛成功！");

    t->makeText("防衛成功！");
    const auto shown = t->text();
    EXPECT_NE(shown, base);
    EXPECT_TRUE(shown->visible());
    EXPECT_EQ(shown->get_text(), "防衛成功！");
    EXPECT_EQ(shown->alpha, 0.5);
    EXPECT_EQ(shown->get_size(), 40);
    EXPECT_EQ(shown->borderStyle, gx::GxText::BORDER_OUTLINE);
    EXPECT_EQ(shown->borderColor & 0xFFFFFF, 0x222222u);

    // Drawn the same as the message made on the spot.
    auto made = gx::make<ToastMessage>();
    h.state()->add(made);
    made->makeText("防衛成功！");
    h.frames(1);
    ASSERT_TRUE(shown->cachedGraphics && shown->cachedGraphics->bitmap);
    ASSERT_TRUE(made->text()->cachedGraphics && made->text()->cachedGraphics->bitmap);
    EXPECT_EQ(shown->alpha, made->text()->alpha);
    const auto& a = *shown->cachedGraphics->bitmap;
    const auto& b = *made->text()->cachedGraphics->bitmap;
    ASSERT_EQ(a.width(), b.width());
    ASSERT_EQ(a.height(), b.height());
    EXPECT_TRUE(std::equal(a.data(), a.data() + a.width() * a.height(), b.data()));

    // Another message cuts in on the shared sprite and hides the prepared one.
    t->makeText("お金が足りない…");
    EXPECT_EQ(t->text(), base);
    EXPECT_FALSE(shown->visible());
    EXPECT_TRUE(base->visible());
    EXPECT_EQ(base->get_text(), "お金が足りない…");
    // A prepared text in other colours is made on the spot.
    t->makeText("防衛成功！", 0xFFFF0000);
    EXPECT_EQ(t->text(), base);
    EXPECT_EQ(base->get_text(), "防衛成功！");
}
