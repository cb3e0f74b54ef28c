/*
 * Checks GxBar, a widget that turns a value within a min/max range into a whole percent and draws
 * an empty tile plus, from 1 percent up, a filled tile cut for that percent. The filled frames
 * form a flat list with two numbers per percent from 1 to 100: the filled tile's centre offset
 * along the fill axis, then its tile id in the front graphics' tile sheet. Tests cover the
 * defaults, tile rectangles for each fill direction, value and percent setters with their empty
 * and filled callbacks, reading a parent's field by name, shared cached graphics, draw records on
 * the camera's stack and fields set by name.
 */
#include "gx/ui/GxBar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gx/GxCamera.h"
#include "gx/system/layer/DrawStackItem.h"
#include "gx/system/layer/TileSheetData.h"
#include "gx/system/layer/TileSheetExt.h"
#include "gx/text/GxText.h"
#include "gx/util/GxFields.h"
#include "gx/util/loaders/CachedGraphics.h"
#include "support/GameHarness.h"

using namespace gx;

namespace {

class GxBarTest : public ::testing::Test {
protected:
    // Each test starts with a harness that has already run one frame; TearDown destroys it.
    void SetUp() override {
        harness = std::make_unique<test::GameHarness>();
        harness->frames(1);
    }
    void TearDown() override { harness.reset(); }

    // Reads the tile id, second in the pair for this percent (percent 1 is pair 0), and returns
    // that tile's rectangle from the front graphics' tile sheet.
    static platform::Rectangle filledRect(const GxBar& bar, int percent) {
        int id = static_cast<int>(bar.filledBarFrames()[2 * (percent - 1) + 1]);
        return bar.cachedFrontGraphics()->get_tilesheet()->tileSheet->getTileRect(id);
    }
    // Returns the first number of the percent's pair.
    static double filledOffset(const GxBar& bar, int percent) { return bar.filledBarFrames()[2 * (percent - 1)]; }

    std::unique_ptr<test::GameHarness> harness;
};

struct Holder {
    // Static so GxStaticFields can expose it by address as the bar's parent field.
    static inline double health = 0;
};

} // namespace

TEST_F(GxBarTest, NewBarHasTheDefaults) {
    Ref<GxBar> bar = make<GxBar>();
    EXPECT_EQ(bar->min, 0);
    EXPECT_EQ(bar->max, 100);
    EXPECT_EQ(bar->value, 0);
    EXPECT_EQ(bar->get_percent(), 0);
    EXPECT_EQ(bar->fillDirection, GxBar::FILL_LEFT_TO_RIGHT);
    EXPECT_EQ(bar->cachedGraphics->bitmap->getPixel32(0, 0), 0xFF005100u);
    EXPECT_EQ(bar->cachedFrontGraphics()->bitmap->getPixel32(5, 5), 0xFF00F400u);
    EXPECT_EQ(bar->filledBarFrames().size(), 200u);
    EXPECT_EQ(bar->framesPosition(), "horizontal");
}

TEST_F(GxBarTest, FilledTilesInEveryDirection) {
    // A 32 x 4 bar: per direction and percent, the filled rectangle and the
    // offset of its centre from the bar's centre along the fill axis.
    struct Case { int direction; int percent; platform::Rectangle rect; double offset; };
    // At 25 percent left to right on a 32-wide bar, the tile is 8 wide with its centre at 4, and
    // the bar's centre is 16, so the offset is 4 − 16 = −12; at 1 percent the tile is 0.32 wide
    // and the offset is 0.16 − 16.
    const Case cases[] = {
        {GxBar::FILL_LEFT_TO_RIGHT, 25, {0, 0, 8, 4}, -12},
        {GxBar::FILL_LEFT_TO_RIGHT, 100, {0, 0, 32, 4}, 0},
        {GxBar::FILL_LEFT_TO_RIGHT, 1, {0, 0, 0.32, 4}, 0.16 - 16},
        {GxBar::FILL_RIGHT_TO_LEFT, 25, {24, 0, 8, 4}, 12},
        {GxBar::FILL_TOP_TO_BOTTOM, 50, {0, 0, 32, 2}, -1},
        {GxBar::FILL_BOTTOM_TO_TOP, 50, {0, 2, 32, 2}, 1},
        {GxBar::FILL_HORIZONTAL_INSIDE_OUT, 50, {8, 0, 16, 4}, 0},
        {GxBar::FILL_HORIZONTAL_OUTSIDE_IN, 1, {0.16, 0, 31.68, 4}, 0},
        {GxBar::FILL_HORIZONTAL_OUTSIDE_IN, 75, {12, 0, 8, 4}, 0},
        {GxBar::FILL_VERTICAL_INSIDE_OUT, 50, {0, 1, 32, 2}, 0},
        {GxBar::FILL_VERTICAL_OUTSIDE_IN, 25, {0, 0.5, 32, 3}, 0},
    };
    for (const Case& c : cases) {
        Ref<GxBar> bar = make<GxBar>(0, 0, c.direction, 32, 4);
        platform::Rectangle r = filledRect(*bar, c.percent);
        EXPECT_NEAR(r.x, c.rect.x, 1e-9) << c.direction << " " << c.percent;
        EXPECT_NEAR(r.y, c.rect.y, 1e-9) << c.direction << " " << c.percent;
        EXPECT_NEAR(r.width, c.rect.width, 1e-9) << c.direction << " " << c.percent;
        EXPECT_NEAR(r.height, c.rect.height, 1e-9) << c.direction << " " << c.percent;
        EXPECT_NEAR(filledOffset(*bar, c.percent), c.offset, 1e-9) << c.direction << " " << c.percent;
        EXPECT_EQ(bar->fillHorizontal, c.direction == 1 || c.direction == 2 || c.direction == 5 || c.direction == 6);
    }
    // A bar taller than wide lays out its frames vertically.
    Ref<GxBar> tall = make<GxBar>(0, 0, GxBar::FILL_BOTTOM_TO_TOP, 4, 32);
    EXPECT_EQ(tall->framesPosition(), "vertical");
}

TEST_F(GxBarTest, ValuesPercentsAndCallbacks) {
    Ref<GxBar> bar = make<GxBar>(0, 0, GxBar::FILL_LEFT_TO_RIGHT, 100, 10, nullptr, "", 0, 50);
    // With range 0 to 50, a value of 12.5 is 25 percent.
    bar->set_currentValue(12.5);
    EXPECT_EQ(bar->get_percent(), 25);
    bar->setRange(20, 120);
    // After setRange(20, 120), 70 is half of the 100-wide range; 119.9 gives 99.9 percent,
    // reported as 99.
    bar->updateValue(70);
    EXPECT_EQ(bar->get_percent(), 50);
    bar->updateValue(20 + 99.9);
    EXPECT_EQ(bar->get_percent(), 99);

    int empty = 0, filled = 0;
    bar->setCallbacks([&] { ++empty; }, [&] { ++filled; });
    // 100 percent puts the value at max and fires the filled callback once; 101 and −1 are
    // returned as given but leave the value alone.
    bar->set_percent(100);
    EXPECT_EQ(bar->value, 120);
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(bar->set_percent(101), 101);
    EXPECT_EQ(bar->set_percent(-1), -1);
    EXPECT_EQ(bar->value, 120);
    // Values below min settle on min, and each update at min fires the empty callback, even when
    // the value was already there.
    bar->updateValue(-5);
    bar->updateValue(0);
    EXPECT_EQ(bar->value, 20);
    EXPECT_EQ(empty, 2);
    bar->setCallbacks(nullptr, nullptr, false);  // keeps what was set
    bar->updateValue(20);
    EXPECT_EQ(empty, 3);
    EXPECT_TRUE(bar->alive());
    bar->set_killOnEmpty(true);
    // With killOnEmpty an update at min kills the bar, so it is neither alive nor existing.
    bar->updateValue(20);
    EXPECT_FALSE(bar->alive());
    EXPECT_FALSE(bar->exists());

    try {
        bar->setRange(10, 10);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "GxBar: max cannot be less than or equal to min");
    }
    Ref<GxBar> b2 = make<GxBar>();
    b2->updateValue(50);
    b2->setCallbacks(nullptr, [&] { ++filled; });
    int before = filled;
    // Narrowing the range clamps 50 to the new max of 10 without firing the filled callback.
    b2->setRange(0, 10);
    EXPECT_EQ(b2->value, 10);
    EXPECT_EQ(filled, before);
}

TEST_F(GxBarTest, ParentFieldIsReadByName) {
    GxStaticFields fields;
    fields.variable("health", &Holder::health);
    // The deleter does nothing, since fields lives on the stack and must not be freed through the
    // pointer.
    auto parent = std::shared_ptr<GxFields>(&fields, [](GxFields*) {});
    Holder::health = -5;
    Ref<GxBar> bar = make<GxBar>(0, 0, GxBar::FILL_LEFT_TO_RIGHT, 32, 4, parent, "health", 0, 10);
    int empty = 0;
    bar->setCallbacks([&] { ++empty; }, nullptr);
    // Each update reads health, clamps −5 to min 0 and fires the empty callback.
    bar->update();
    bar->update();
    EXPECT_EQ(bar->value, 0);
    EXPECT_EQ(empty, 2);  // the field differs from the value: read again each update
    Holder::health = 7;
    // Once the field is inside the range the value follows it.
    bar->update();
    EXPECT_EQ(bar->value, 7);
}

TEST_F(GxBarTest, BarsOfOneLookShareTheirPictures) {
    Ref<GxBar> a = make<GxBar>(0, 0, GxBar::FILL_LEFT_TO_RIGHT, 32, 4, nullptr, "", 0, 10, true);
    Ref<GxBar> b = make<GxBar>(0, 0, GxBar::FILL_LEFT_TO_RIGHT, 32, 4, nullptr, "", 0, 10, true);
    // Two bars built with the same size and look share one cached picture, counted twice.
    EXPECT_EQ(a->cachedGraphics, b->cachedGraphics);
    EXPECT_EQ(a->cachedGraphics->useCount(), 2);
    EXPECT_EQ(*a->cachedGraphics->key, "empty: 32x4:255.20736showBorder: trueborder: 255.16777215");
    EXPECT_EQ(*a->cachedFrontGraphics()->key, "filled: 32x4:255.62464showBorder: trueborder: 255.16777215");
    // With a border, the corner pixel differs from the interior pixel at (1, 1).
    EXPECT_EQ(a->cachedGraphics->bitmap->getPixel32(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(a->cachedGraphics->bitmap->getPixel32(1, 1), 0xFF005100u);
    EXPECT_EQ(a->filledBarFrames(), b->filledBarFrames());
    // Destroying one bar releases its share of the cached picture.
    b->destroy();
    EXPECT_EQ(a->cachedGraphics->useCount(), 1);
    // Passing null pixels leaves the cached picture in place.
    a->set_pixels(nullptr);
    EXPECT_TRUE(a->cachedGraphics);
}

TEST_F(GxBarTest, DrawAppendsTheEmptyTileAndTheTileOfThePercent) {
    Ref<GxBar> bar = make<GxBar>(10, 20, GxBar::FILL_LEFT_TO_RIGHT, 32, 4, nullptr, "", 0, 100);
    Ref<GxCamera> cam = GxG::camera;
    ASSERT_TRUE(cam);
    // Collects, in stack order, the numbers each stack item has written so far, skipping empty
    // items.
    auto records = [&] {
        std::vector<std::vector<double>> out;
        for (Ref<const DrawStackItem> item = cam->headOfDrawStack(); item; item = item->next)
            if (item->position > 0)
                out.emplace_back(item->drawData.begin(), item->drawData.begin() + item->position);
        return out;
    };
    cam->clearDrawStack();
    bar->draw();
    auto r = records();
    ASSERT_EQ(r.size(), 1u);  // below 1 percent: the empty tile only
    // The record starts with the bar's centre, 10 + 32/2 = 26 and 20 + 4/2 = 22, then the empty
    // tile id.
    EXPECT_EQ(r[0][0], 26);
    EXPECT_EQ(r[0][1], 22);
    EXPECT_EQ(r[0][2], bar->emptyBarFrameID());

    bar->set_currentValue(25);
    cam->clearDrawStack();
    bar->draw();
    r = records();
    ASSERT_EQ(r.size(), 2u);
    ASSERT_EQ(r[1].size(), 8u);
    EXPECT_EQ(r[1][0], 26 - 12);  // the 8-pixel tile centred 12 left of the bar's centre
    EXPECT_EQ(r[1][1], 22);
    // The id is the second number of percent 25's pair, index 2·24 + 1.
    EXPECT_EQ(r[1][2], bar->filledBarFrames()[2 * 24 + 1]);
    EXPECT_EQ(r[1][7], 1);
}

TEST_F(GxBarTest, WidgetFieldsByNameGoThroughTheirSetters) {
    Ref<GxBar> bar = make<GxBar>();
    int filled = 0;
    bar->setCallbacks(nullptr, [&] { ++filled; });
    // Named fields go through the widget's setters, so percent by name also moves the value and
    // fires the filled callback.
    bar->setField("percent", Dynamic(100.0));
    EXPECT_EQ(bar->value, 100);
    EXPECT_EQ(filled, 1);
    bar->setField("currentValue", Dynamic(30.0));
    EXPECT_EQ(bar->getField("percent").asNumber(), 30);
    bar->setField("killOnEmpty", Dynamic(true));
    // The name killOnEmpty sets the emptyKill member.
    EXPECT_TRUE(bar->emptyKill);
    EXPECT_TRUE(bar->getField("stats").isObject());
    EXPECT_TRUE(bar->getField("alpha").isNumber());  // the sprite's fields too

    Ref<GxText> text = make<GxText>(0, 0, 100, std::string("a"));
    // The frame is computed first, so dirty afterwards shows the effect of setting text by name.
    text->calcFrame();
    text->setField("text", Dynamic(std::string("b")));
    EXPECT_EQ(text->get_text(), "b");
    EXPECT_TRUE(text->dirty);
    text->setField("borderQuality", Dynamic(5.0));
    // A borderQuality of 5 set by name is stored as 1.
    EXPECT_EQ(text->borderQuality, 1);
    // An unknown field name throws a gx Error.
    EXPECT_THROW(text->setField("nope", Dynamic(1)), Error);
}
