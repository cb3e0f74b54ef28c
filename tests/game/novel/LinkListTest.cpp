/*
 * Checks LinkList, a vertical stack of choice buttons: where setLinks places the buttons, what a
 * click reports through the callback given to the constructor, save and restore of the last
 * choice, and parseLinks on comma-separated pairs. SetUp prepares flat strip pictures before the
 * input fixture starts, builds the list with a callback that records every selected id, and adds
 * the list to the state so clicks reach it. tops() reads each button's y as a truncated int.
 */
#include <gtest/gtest.h>

#include "game/novel/system/LinkList.h"
#include "gx/GxG.h"
#include "gx/ui/GxButton.h"
#include "support/InputFixture.h"
#include "support/TestPictures.h"

using game::LinkList;
using Links = std::vector<LinkList::Link>;

namespace {
class LinkListTest : public InputFixture {
protected:
    void SetUp() override {
        pictures.flatStrips();
        InputFixture::SetUp();
        list = gx::make<LinkList>([this](const std::string& id) { selected.push_back(id); });
        harness->state()->add(list);
    }
    static Links numbered(int n) {
        Links l;
        for (int i = 0; i < n; ++i) l.push_back({std::to_string(i), "選択肢" + std::to_string(i)});
        return l;
    }
    std::vector<int> tops() {
        std::vector<int> out;
        for (const auto& b : list->buttons()) out.push_back(static_cast<int>(b->button()->y));
        return out;
    }
    testsupport::TestPictures pictures;
    gx::Ref<LinkList> list;
    std::vector<std::string> selected;
};
} // namespace

// Buttons are 30 high on a 37-pixel pitch and centred on y 180: two span 67 pixels, so the first
// top is 180 - 33.5 = 146.5, read as 146; ten span 363, giving -1.5, read as -1, above the screen.
TEST_F(LinkListTest, ButtonsAreStackedAndCentredOnLine180) {
    const struct {
        int n;
        std::vector<int> tops;
    } cases[] = {
        {1, {165}},
        {2, {146, 183}},
        {3, {128, 165, 202}},
        {9, {17, 54, 91, 128, 165, 202, 239, 276, 313}},
        {10, {-1, 36, 73, 110, 147, 184, 221, 258, 295, 332}},
    };
    for (const auto& c : cases) {
        list->setLinks(numbered(c.n));
        EXPECT_EQ(tops(), c.tops) << c.n;
        for (const auto& b : list->buttons()) {
            EXPECT_EQ(b->button()->x, 20);
            EXPECT_EQ(b->button()->width, 600);
            EXPECT_EQ(b->button()->height, 30);
        }
    }
    EXPECT_EQ(list->buttons()[4]->label()->get_text(), "選択肢4");
}

TEST_F(LinkListTest, AClickAnswersItsIdAndTakesTheButtonsAway) {
    EXPECT_EQ(list->getLast(), "");
    EXPECT_FALSE(list->getLastLink());
    const Links links = {{"YES", "はい"}, {"NO", "いいえ"}};
    list->setLinks(links);
    auto first = list->buttons()[0];
    // y 183 + 15 is the middle of the second button, so NO is answered.
    click(320, 183 + 15);
    EXPECT_EQ(selected, std::vector<std::string>{"NO"});
    EXPECT_EQ(list->getLast(), "NO");
    EXPECT_EQ(*list->getLastLink(), links);
    EXPECT_TRUE(list->buttons().empty());
    // The buttons are released, and a click where they stood does nothing.
    frame();
    EXPECT_EQ(first->button(), nullptr);
    click(320, 160);
    EXPECT_EQ(selected.size(), 1u);
}

TEST_F(LinkListTest, SaveAndRestoreRebuildTheLastList) {
    const Links links = {{"1", "ユキ"}, {"2", "サクラ"}, {"0", "ひとりで"}};
    list->setLinks(links);
    // y 202 + 10 falls inside the third button, whose id is "0".
    click(320, 202 + 10);
    gx::Dynamic data = gx::Dynamic::object();
    list->save(data);
    EXPECT_EQ(data.get("linkList").get("lastId").toStr(""), "0");
    EXPECT_EQ(data.get("linkList").get("lastLinks").size(), 3u);
    EXPECT_EQ(data.get("linkList").get("lastLinks").at(1).get("label").toStr(""), "サクラ");

    // A list built with a null callback can still restore and rebuild its three buttons.
    auto other = gx::make<LinkList>(nullptr);
    other->restore(data);
    EXPECT_EQ(other->getLast(), "0");
    EXPECT_EQ(*other->getLastLink(), links);
    EXPECT_EQ(other->buttons().size(), 3u);

    // Ids stored as numbers still read as text; no record changes nothing.
    gx::Dynamic numeric = gx::Dynamic::object();
    gx::Dynamic rec = gx::Dynamic::object();
    // A numeric lastId reads back as the text "3"; with no lastLinks key the three buttons stay.
    rec.set("lastId", 3);
    numeric.set("linkList", rec);
    other->restore(numeric);
    EXPECT_EQ(other->getLast(), "3");
    EXPECT_EQ(other->buttons().size(), 3u);
    other->restore(gx::Dynamic::object());
    EXPECT_EQ(other->getLast(), "3");
}

TEST_F(LinkListTest, ParsesPairsAndIgnoresAnOddLastElement) {
    // Fields pair as id then label; an id with no label after it yields nothing, and so do a
    // single field and an empty string.
    EXPECT_EQ(LinkList::parseLinks("YES,はい,NO,いいえ"), (Links{{"YES", "はい"}, {"NO", "いいえ"}}));
    EXPECT_EQ(LinkList::parseLinks("A,一,B"), (Links{{"A", "一"}}));
    EXPECT_TRUE(LinkList::parseLinks("A").empty());
    EXPECT_TRUE(LinkList::parseLinks("").empty());
}
