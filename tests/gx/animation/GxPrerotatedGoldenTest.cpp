#include <gtest/gtest.h>

#include <cmath>

#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/GxSprite.h"
#include "gx/GxState.h"
#include "gx/animation/GxAnimationController.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"
#include "gx/util/loaders/CachedGraphics.h"
#include "support/GameHarness.h"
#include "support/SoftwareCanvas.h"

using namespace gx;

namespace {

// A 16 x 16 sled pointing up: a red body, a yellow nose and a white runner,
// so every turn shows.
std::shared_ptr<platform::BitmapData> sled() {
    auto b = std::make_shared<platform::BitmapData>(16, 16, true, 0);
    b->fillRect(platform::Rectangle(5, 4, 6, 10), 0xFFD03030);
    b->fillRect(platform::Rectangle(6, 1, 4, 3), 0xFFF0D040);
    b->fillRect(platform::Rectangle(3, 13, 10, 2), 0xFFFFFFFF);
    return b;
}

class PrerotatedScene : public GxState {
protected:
    GX_MADE_BY_MAKE;
    PrerotatedScene() = default;

public:
    void create() override {
        GxState::create();
        set_bgColor(0xFF203040);
        // Twelve sleds round a circle, each facing along it; the angle only
        // picks a baked frame.
        for (int i = 0; i < 12; ++i) {
            auto s = make<GxSprite>();
            s->loadRotatedGraphic(GraphicSource(sled()), 16, -1, true, false, std::string("sled"));
            const double a = i * 30.0;
            s->setPosition(56 + std::sin(a * M_PI / 180) * 40 - 8, 64 - std::cos(a * M_PI / 180) * 40 - 8);
            s->set_angle(a);
            add(s);
        }
        // The baked sheet itself.
        auto sheet = make<GxSprite>(120, 24);
        sheet->loadGraphic(GraphicSource(GxG::bitmap->get("sled:-1:64x64:16")));
        add(sheet);
    }
};

} // namespace

TEST(GxPrerotatedGolden, SledsTurnedByBakedFrames) {
    test::GameOptions options;
    options.width = 192;
    options.height = 128;
    test::GameHarness h(classOf<PrerotatedScene>(), options);
    GxG::mouse->set_visible(false);
    h.frames(2);
    auto state = h.state();
    // One picture serves all twelve: the cache holds it once, with 16 frames.
    Ref<CachedGraphics> sheet = GxG::bitmap->get("sled:-1:64x64:16");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->bitmap->width(), 4 * 16 + 3);
    auto first = std::dynamic_pointer_cast<GxSprite>(state->members[1]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->frames, 16);
    EXPECT_EQ(first->animation->frameIndex, 1);  // 30 degrees: step 1 of 22.5
    testsupport::SoftwareCanvas canvas(192, 128, 0xFF000000);
    canvas.draw(*h.game);
    testsupport::expectMatchesGolden(*canvas.readBack(), "prerotated_sprite");
}
