/*
 * Checks how GxCamera groups draw records into draw-stack items and renders them, and when it
 * paints its background quad. Also covers its setters, the camera front end, the background's
 * alpha on screen, golden pictures through the camera and the letterbox, and the scale modes.
 * Stamp is a minimal drawable. For each visible camera it fetches a draw-stack item keyed by
 * graphic, colour flag, blend and smoothing, then appends one record of 8 numbers, or 11 when
 * coloured. StampState keeps its stamps in draw order. Each test runs frames through GameHarness,
 * then inspects stack items, graphics commands or TileSheetExt::drawCalls.
 */
#include <gtest/gtest.h>

#include "gx/input/mouse/GxMouse.h"

#include <cmath>

#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"
#include "gx/system/frontEnds/CameraFrontEnd.h"
#include "gx/system/layer/TileSheetData.h"
#include "gx/system/scaleModes/RatioScaleMode.h"
#include "support/GameHarness.h"
#include "support/SoftwareCanvas.h"

using namespace gx;
using platform::BitmapData;

namespace {

// Appends one tile record per default camera, the way sprites do.
struct Stamp : GxBasic {
    Ref<CachedGraphics> graphic;
    int32_t tile = 0;
    // View position, the 2x2 transform a..d, and opacity.
    double x = 0, y = 0, a = 1, b = 0, c = 0, d = 1, alpha = 1;
    bool colored = false;
    // Tint multipliers, written into the record only when colored is set.
    double r = 1, g = 1, bl = 1;
    int32_t blend = 0;
    bool smooth = false;
    void draw() override {
        for (auto& cam : *GxCamera::defaultCameras) {
            if (!cam->visible() || !cam->exists()) continue;
            auto item = cam->getDrawStackItem(graphic, colored, blend, smooth);
            // Coloured records carry three extra tint values: 11 numbers against 8.
            double* p = item->append(colored ? 11 : 8);
            // Subtracting the camera's scroll turns the world position into a view position.
            double rec[11] = {x - cam->scroll->x, y - cam->scroll->y, double(tile), a, b, c, d, r, g, bl, alpha};
            int n = 0;
            for (int k = 0; k < 7; ++k) p[n++] = rec[k];
            if (colored)
                for (int k = 7; k < 10; ++k) p[n++] = rec[k];
            // The last slot is the stamp's alpha times the camera's alpha, at index 7 uncoloured
            // or 10 coloured.
            p[n] = alpha * cam->alpha;
        }
    }
};

// A 16 x 16 picture: four coloured quadrants with a white top row.
std::shared_ptr<BitmapData> quadrants() {
    auto bmp = std::make_shared<BitmapData>(16, 16, true, 0);
    bmp->fillRect(platform::Rectangle(0, 0, 8, 8), 0xFFFF0000);
    bmp->fillRect(platform::Rectangle(8, 0, 8, 8), 0xFF00FF00);
    bmp->fillRect(platform::Rectangle(0, 8, 8, 8), 0xFF0000FF);
    // A half-transparent quadrant, so alpha blending shows in the golden pictures.
    bmp->fillRect(platform::Rectangle(8, 8, 8, 8), 0x80FFFF00);
    bmp->fillRect(platform::Rectangle(0, 0, 16, 1), 0xFFFFFFFF);
    return bmp;
}

struct StampState : GxState {
protected:
    GX_MADE_BY_MAKE;
    StampState() = default;

public:
    std::vector<Ref<Stamp>> stamps;
    Ref<Stamp> stamp(const Ref<CachedGraphics>& g) {
        auto s = gx::make<Stamp>();
        s->graphic = g;
        add(s);
        stamps.push_back(s);
        return s;
    }
};

size_t stackLength(const Ref<GxCamera>& cam) {
    size_t n = 0;
    // Walks the item list from headOfDrawStack through next.
    for (auto item = cam->headOfDrawStack(); item; item = item->next) ++n;
    return n;
}

} // namespace

TEST(GxCamera, BatchesFollowRunsOfEqualGraphicAndFlags) {
    test::GameHarness h(gx::classOf<StampState>());
    auto st = h.stateAs<StampState>();
    auto A = GxG::bitmap->create(4, 4, 0xFFFF0000), B = GxG::bitmap->create(4, 4, 0xFF00FF00);
    // Gives each picture one 4x4 frame, so both can be drawn as tiles.
    for (auto& g : {A, B}) g->get_tilesheet()->addSpriteSheetFrame(std::make_shared<platform::Rectangle>(0, 0, 4, 4), {2, 2});
    auto cam = GxG::camera;
    // A, B, A cannot merge, giving three items of 8 numbers. In A, A, B the first two merge into
    // 16. A then a coloured A splits on the flag, giving 8 and 11. No draws still leaves one empty
    // item, at position 0.
    struct Case {
        std::vector<std::pair<Ref<CachedGraphics>, bool>> draws;  // graphic, coloured
        size_t items;
        std::vector<int32_t> positions;
    } cases[] = {
        {{{A, false}, {B, false}, {A, false}}, 3, {8, 8, 8}},
        {{{A, false}, {A, false}, {B, false}}, 2, {16, 8}},
        {{{A, false}, {A, true}}, 2, {8, 11}},
        {{}, 1, {0}},
    };
    for (const auto& c : cases) {
        // Empties both the state and the test's list, so each case starts with no stamps.
        st->clear();
        st->stamps.clear();
        for (auto& [g, coloured] : c.draws) st->stamp(g)->colored = coloured;
        h.frames(1);
        EXPECT_EQ(stackLength(cam), c.items);
        size_t i = 0;
        for (auto item = cam->headOfDrawStack(); item; item = item->next, ++i)
            EXPECT_EQ(item->position, c.positions[i]);
        // Draw calls match items, except that an empty frame makes none.
        EXPECT_EQ(TileSheetExt::drawCalls(), int32_t(c.draws.empty() ? 0 : c.items));
    }
}

TEST(GxCamera, RenderPassesFlagsSmoothingAndOnlyThisFramesValues) {
    test::GameHarness h(gx::classOf<StampState>());
    auto st = h.stateAs<StampState>();
    auto A = GxG::bitmap->create(4, 4, 0xFFFF0000);
    A->get_tilesheet()->addSpriteSheetFrame(std::make_shared<platform::Rectangle>(0, 0, 4, 4), {2, 2});
    auto cam = GxG::camera;
    cam->bgColor = 0xFF102030;  // a background the cleared frame does not already show
    for (int i = 0; i < 3; ++i) st->stamp(A);
    h.frames(1);
    // The removed stamp's record from the last frame stays in the buffer past the item's position.
    st->remove(st->stamps[2]);
    // Differs in blend and colour from stamp 0, so it cannot join stamp 0's batch.
    st->stamps[1]->blend = 0x10000; // a second batch with the add blend
    st->stamps[1]->colored = true;
    cam->set_antialiasing(true);
    h.frames(1);
    auto& g = *cam->canvas->graphics;
    // The background fill, then two batches.
    ASSERT_EQ(g.commandCount(), 3u);
    ASSERT_TRUE(g.batchAt(1));
    EXPECT_EQ(g.batchAt(1)->vertices.size(), 4u) << "stale records past the position are ignored";
    EXPECT_EQ(g.batchAt(1)->blend, 0);
    EXPECT_TRUE(g.batchAt(1)->smooth) << "the camera's smoothing wins";
    EXPECT_EQ(g.batchAt(2)->blend, 0x10000);
    EXPECT_EQ(TileSheetExt::drawCalls(), 2);
}

// The frame starts cleared to the stage colour: the background quad is drawn
// only where it changes a pixel.
TEST(GxCamera, BackgroundQuadOnlyWhenItShows) {
    test::GameHarness h;
    auto cam = GxG::camera;
    // Runs one frame and returns the number of commands the main camera's graphics received.
    auto commands = [&] {
        h.frames(1);
        return cam->canvas->graphics->commandCount();
    };
    platform::Lib::stage()->color = 0x000000;
    cam->bgColor = 0xFF000000;
    EXPECT_EQ(commands(), 0u) << "opaque and the cleared colour";
    cam->bgColor = 0xFF102030;
    EXPECT_EQ(commands(), 1u) << "another colour";
    platform::Lib::stage()->color = 0x102030;
    EXPECT_EQ(commands(), 0u);
    cam->bgColor = 0x80102030;
    EXPECT_EQ(commands(), 1u) << "see-through: blends with what is below";
    cam->bgColor = 0xFF102030;
    cam->set_color(0x808080);
    EXPECT_EQ(commands(), 1u) << "tinted";
    cam->set_color(0xFFFFFF);
    EXPECT_EQ(commands(), 0u);
    // A second camera lies over the first: its background covers it.
    auto second = gx::make<GxCamera>(0, 0, 100, 100);
    GxG::cameras->add(second);
    h.frames(1);
    EXPECT_EQ(second->canvas->graphics->commandCount(), 1u);
    // The main camera is fully covered, so it draws nothing.
    EXPECT_EQ(cam->canvas->graphics->commandCount(), 0u);
}

TEST(GxCamera, SettersAndFrontEnd) {
    test::GameHarness h;
    auto cams = GxG::cameras;
    auto main = GxG::camera;
    ASSERT_EQ(cams->list.size(), 1u);
    EXPECT_EQ(main->ID, 0);
    EXPECT_EQ(main->width, 640);
    EXPECT_EQ(main->height, 480);
    EXPECT_EQ(main->zoom, GxCamera::defaultZoom);
    EXPECT_EQ(GxCamera::defaultCameras, &cams->list);

    // Sizes of zero or less are ignored.
    main->set_width(0);
    main->set_height(-3);
    EXPECT_EQ(main->width, 640);
    EXPECT_EQ(main->height, 480);
    main->set_zoom(0);
    EXPECT_EQ(main->zoom, GxCamera::defaultZoom);
    // set_alpha returns its argument and gives it to the canvas as is, while the camera's alpha is
    // clamped to 1.
    EXPECT_EQ(main->set_alpha(2), 2);
    EXPECT_EQ(main->alpha, 1);
    EXPECT_EQ(main->canvas->alpha, 2);
    main->set_alpha(1);
    main->set_color(0xFF336699);
    // The alpha byte is dropped from color. Green 0x66 sets the canvas's green multiplier to
    // 0x66/255.
    EXPECT_EQ(main->color, 0x336699u);
    EXPECT_DOUBLE_EQ(main->canvas->colorTransform.greenMultiplier, 0x66 / 255.0);
    EXPECT_EQ(main->getScale(), main->getScale());
    main->setPosition(10, 20);
    EXPECT_NE(main->flashSprite->x, 10 + 320); // moves at the next step, centred on the view
    h.frames(1);
    EXPECT_EQ(main->flashSprite->x, 10 + 320);

    cams->set_bgColor(0xFF123456);
    auto second = gx::make<GxCamera>(0, 0, 100, 100, 1);
    cams->add(second);
    EXPECT_EQ(second->ID, 1);
    EXPECT_EQ(second->bgColor, 0xFF123456u) << "takes the main camera's colour";
    // A new camera's sprite sits above the earlier ones and just below the input container.
    EXPECT_GT(h.game->getChildIndex(second->flashSprite), h.game->getChildIndex(main->flashSprite));
    EXPECT_EQ(h.game->getChildIndex(second->flashSprite) + 1, h.game->getChildIndex(h.game->inputContainer()));
    cams->remove(main);
    // IDs are renumbered after a removal.
    EXPECT_EQ(second->ID, 0);
    EXPECT_FALSE(main->exists());
    EXPECT_EQ(GxG::camera, main) << "remove leaves the main camera alone";

    cams->reset();
    ASSERT_EQ(cams->list.size(), 1u);
    // reset leaves one camera, which keeps the shared background colour.
    EXPECT_EQ(GxG::camera->bgColor, 0xFF123456u);
    EXPECT_FALSE(second->exists());
    GxG::camera = nullptr;
    // With no main camera, the background colour read back is opaque black.
    EXPECT_EQ(cams->get_bgColor(), 0xFF000000u);
}

TEST(GxCamera, BackgroundFillFollowsTheColoursAlpha) {
    test::GameHarness h;
    auto cam = GxG::camera;
    testsupport::SoftwareCanvas screen(640, 480, 0xFF000000);
    struct { uint32_t bg; uint32_t expect; } cases[] = {
        {0x00FFFFFF, 0xFF000000}, {0x80FFFFFF, 0xFF808080}, {0xFF2040A0, 0xFF2040A0}};
    for (auto c : cases) {
        cam->bgColor = c.bg;
        h.frames(1);
        screen.clear(0xFF000000);
        screen.draw(*platform::Lib::stage());
        auto px = screen.readBack()->getPixel32(100, 100);
        // Compares the blue, green and red bytes, each within 1 for rounding.
        for (int s = 0; s < 24; s += 8) EXPECT_NEAR(int(px >> s & 0xFF), int(c.expect >> s & 0xFF), 1) << std::hex << c.bg;
    }
}

TEST(GxCamera, PicturesReachTheScreenThroughTheCameraAndLetterbox) {
    test::GameHarness h(gx::classOf<StampState>());
    auto st = h.stateAs<StampState>();
    auto sheet = GxG::bitmap->add(quadrants(), false, std::string("quadrants"));
    auto frame = sheet->get_tilesheet()->addSpriteSheetFrame(std::make_shared<platform::Rectangle>(0, 0, 16, 16), {8, 8});
    GxG::camera->bgColor = 0xFF404040;
    GxG::mouse->set_visible(false);  // the engine cursor is not part of this picture
    const double r = M_PI / 6;
    auto s1 = st->stamp(sheet);
    s1->tile = frame->tileID;
    // Scale 4, rotated by 30 degrees.
    s1->x = 100, s1->y = 100, s1->a = 4 * std::cos(r), s1->b = 4 * std::sin(r), s1->c = -4 * std::sin(r), s1->d = 4 * std::cos(r);
    auto s2 = st->stamp(sheet);
    // A negative a mirrors the picture horizontally at scale 3, at half opacity.
    s2->tile = frame->tileID, s2->x = 250, s2->y = 100, s2->a = -3, s2->d = 3, s2->alpha = 0.5;
    auto s3 = st->stamp(sheet);
    s3->tile = frame->tileID, s3->x = 400, s3->y = 100, s3->a = 3, s3->d = 3, s3->colored = true, s3->r = 0.5, s3->g = 1, s3->bl = 0.25;
    auto s4 = st->stamp(sheet);
    s4->tile = frame->tileID, s4->x = 150, s4->y = 300, s4->a = 5, s4->d = 5, s4->blend = 0x10000;
    auto s5 = st->stamp(sheet);
    s5->tile = frame->tileID, s5->x = 350, s5->y = 300, s5->a = 5, s5->d = 5, s5->blend = 0x20000;
    auto s6 = st->stamp(sheet);
    s6->tile = frame->tileID, s6->x = 550, s6->y = 300, s6->a = 5, s6->d = 5, s6->smooth = true;
    h.frames(1);

    testsupport::SoftwareCanvas screen(640, 480);
    screen.draw(*platform::Lib::stage());
    testsupport::expectMatchesGolden(*screen.readBack(), "camera_batches");

    // A wide window: the picture is scaled to fit the height and centred
    // between black bars; the last picture stays without a new draw.
    platform::Lib::stage()->setSize(1280, 720);
    // 720/480 = 1.5, and 640 x 1.5 = 960, which leaves (1280-960)/2 = 160 on each side.
    EXPECT_EQ(h.game->scaleX, 1.5);
    EXPECT_EQ(h.game->x, 160);
    testsupport::SoftwareCanvas wide(1280, 720);
    wide.draw(*platform::Lib::stage());
    auto px = wide.readBack();
    // x 80 and x 1200 fall inside the bars, while 170,10 is inside the game area.
    EXPECT_EQ(px->getPixel32(80, 360), 0xFF000000u);   // left bar
    EXPECT_EQ(px->getPixel32(1200, 360), 0xFF000000u); // right bar
    EXPECT_EQ(px->getPixel32(170, 10), 0xFF404040u);   // the background, inside
    testsupport::expectMatchesGolden(*px, "camera_letterbox_1280x720");
}

TEST(ScaleModes, FitTheGameIntoTheWindow) {
    test::GameHarness h;
    // Ratio mode scales by the smaller of w/640 and h/480, then centres. At 640x720 that gives
    // scale 1 and a y offset of (720-480)/2 = 120. At 641x480 it keeps scale 1 with an x offset of
    // 1. The base mode stretches each axis on its own, giving 2 and 1.5.
    struct { int w, h; double gw, gh, sx, sy, ox, oy; bool ratio; } cases[] = {
        {1280, 720, 960, 720, 1.5, 1.5, 160, 0, true},
        {640, 720, 640, 480, 1, 1, 0, 120, true},
        {800, 600, 800, 600, 1.25, 1.25, 0, 0, true},
        {641, 480, 640, 480, 1, 1, 1, 0, true},
        {1280, 720, 1280, 720, 2, 1.5, 0, 0, false},
    };
    for (auto c : cases) {
        Ref<BaseScaleMode> mode = c.ratio ? Ref<BaseScaleMode>(std::make_shared<RatioScaleMode>())
                                          : std::make_shared<BaseScaleMode>();
        mode->onMeasure(c.w, c.h);
        EXPECT_EQ(mode->gameSize->x, c.gw) << c.w << "x" << c.h;
        EXPECT_EQ(mode->gameSize->y, c.gh);
        EXPECT_EQ(mode->scale->x, c.sx);
        EXPECT_EQ(mode->scale->y, c.sy);
        EXPECT_EQ(mode->offset->x, c.ox);
        EXPECT_EQ(mode->offset->y, c.oy);
        // onMeasure also sets the game's own scale and offset.
        EXPECT_EQ(h.game->scaleX, c.sx);
        EXPECT_EQ(h.game->y, c.oy);
    }
}
