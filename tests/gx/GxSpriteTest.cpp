/*
 * Checks sprite behaviour against the shared game harness and main camera: cutting loaded graphics
 * into frames, sharing cache entries and their use counts, hitbox sizing, the tile records a draw
 * appends to the camera's draw stack, culling, colour and blend flags, pixel queries, pre-rotated
 * sheets, cloning and field access by name. Each test builds fresh sprites with make. Where draw
 * output matters, the fixture's record and batchBlend helpers clear the camera's stack before
 * drawing, so only that one sprite's output is read back. Most tables are arrays of cases, looped
 * over with the case values streamed into failure messages.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/GxSprite.h"
#include "gx/animation/GxAnimationController.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"
#include "gx/system/layer/DrawStackItem.h"
#include "gx/system/layer/Region.h"
#include "gx/system/layer/frames/GxFrame.h"
#include "gx/system/layer/frames/GxSpriteFrames.h"
#include "gx/GxError.h"
#include "gx/util/GxPoint.h"
#include "gx/util/loaders/CachedGraphics.h"
#include "support/GameHarness.h"
#include "gx/GxDynamic.h"

using namespace gx;
using Bitmap = std::shared_ptr<platform::BitmapData>;

namespace {
// Builds the bitmap in memory with every pixel set to color, so no test needs a file on disk.
Bitmap picture(int w, int h, uint32_t color = 0xFF336699) { return std::make_shared<platform::BitmapData>(w, h, true, color); }

struct SpriteTest : ::testing::Test {
    test::GameHarness h;
    Ref<GxCamera> cam;
    void SetUp() override {
        // cam is the global main camera, so camera changes such as scroll carry over between cases
        // unless a test resets them.
        cam = GxG::camera;
        // Pins the frame time so that update calls see the same step on every run.
        GxG::elapsed = 0.016;
    }
    // The tile record the sprite appends to the main camera.
    std::vector<double> record(GxSprite& s) {
        cam->clearDrawStack();
        s.draw();
        auto item = cam->headOfDrawStack();
        // Only the values up to position have been written, so the copy stops there; a sprite that
        // appended nothing gives an empty vector.
        return std::vector<double>(item->drawData.begin(), item->drawData.begin() + item->position);
    }
    // The blend flag of the batch the sprite draws into.
    int32_t batchBlend(GxSprite& s) {
        cam->clearDrawStack();
        s.draw();
        // blending is the batch's numeric flag, not the sprite's blend enum; ColourBlendAndFacing
        // maps one to the other.
        return cam->headOfDrawStack()->blending;
    }
};
} // namespace

TEST_F(SpriteTest, LoadingCutsFrames) {
    struct Case { int w, h; bool animated; int32_t reqW, reqH; int32_t frameW, frameH, frames; };
    // Each case lists the bitmap size, the animated flag and the requested frame size, then the
    // expected frame size and frame count. Traced: 96x32 animated with no request cuts squares of
    // the height, 96 / 32 = 3 frames; 16x64 animated cuts squares of the width, 64 / 16 = 4; 64x64
    // with a 32x16 request gives 2 * 4 = 8; a requested width of 40 on a 16-wide picture gives
    // zero frames, and the height falls back to the picture's 16.
    const Case cases[] = {
        {96, 32, true, 0, 0, 32, 32, 3},  {96, 32, false, 0, 0, 96, 32, 1}, {16, 64, true, 0, 0, 16, 16, 4},
        {64, 64, false, 32, 16, 32, 16, 8}, {16, 16, false, 40, 0, 40, 16, 0},
    };
    for (const auto& c : cases) {
        auto s = make<GxSprite>();
        s->loadGraphic(GraphicSource(picture(c.w, c.h)), c.animated, c.reqW, c.reqH);
        EXPECT_EQ(s->frameWidth, c.frameW) << c.w << "x" << c.h;
        EXPECT_EQ(s->frameHeight, c.frameH) << c.w << "x" << c.h;
        EXPECT_EQ(s->frames, c.frames) << c.w << "x" << c.h;
        EXPECT_EQ(s->width, c.frameW);
        // The origin defaults to the centre of the frame, hence half the frame width.
        EXPECT_EQ(s->origin->x, c.frameW * 0.5);
    }
    auto bad = make<GxSprite>();
    // A missing asset throws gx::Error instead of leaving the sprite without a graphic.
    EXPECT_THROW(bad->loadGraphic(GraphicSource(std::string("no_such_picture"))), gx::Error);
    EXPECT_EQ(bad->cachedGraphics, nullptr);  // still usable: draws the default graphic
    bad->draw();
    // This width of 16 comes from the fallback graphic, not from the failed request.
    EXPECT_EQ(bad->frameWidth, 16);
}

TEST_F(SpriteTest, SolidGraphicsShareCacheEntries) {
    auto a = make<GxSprite>(), b = make<GxSprite>(), c = make<GxSprite>();
    a->makeGraphic(16, 16);
    b->makeGraphic(16, 16);
    // The same size and colour resolve to one cache entry, so both sprites hold it and its use
    // count is 2.
    EXPECT_EQ(a->cachedGraphics, b->cachedGraphics);
    EXPECT_EQ(a->cachedGraphics->key.value_or(""), "16x16:-1");
    EXPECT_EQ(a->cachedGraphics->useCount(), 2);
    // Passing true as the fourth argument yields a different key, so c gets its own entry instead
    // of sharing a's.
    c->makeGraphic(16, 16, 0xffffffff, true);
    EXPECT_EQ(c->cachedGraphics->key.value_or(""), "16x16:-10");
    auto shared = a->cachedGraphics;
    // Assigning the entry a sprite already holds must not count it a second time.
    a->set_cachedGraphics(shared);
    EXPECT_EQ(shared->useCount(), 2);
    // Clearing the graphic gives back a's use: 2 drops to 1, the one b still holds.
    a->set_cachedGraphics(nullptr);
    EXPECT_EQ(shared->useCount(), 1);
    // A key naming an entry of another size reuses that bitmap unchanged.
    auto d = make<GxSprite>();
    d->makeGraphic(8, 4, 0xff00ff00, false, std::string("16x16:-1"));
    // The size comes from the cached 16x16 bitmap, not the 8x4 request, and the pixel keeps that
    // entry's colour instead of the requested one.
    EXPECT_EQ(d->frameWidth, 16);
    EXPECT_EQ(d->get_pixels()->getPixel32(0, 0), 0xFFFFFFFFu);
}

TEST_F(SpriteTest, GraphicSizeAndHitbox) {
    auto s = make<GxSprite>();
    s->loadGraphic(GraphicSource(picture(32, 16)));
    // A height of 0 keeps the aspect ratio: 64 / 32 = 2 is applied to both axes.
    s->setGraphicSize(64, 0);
    EXPECT_EQ(s->scale->x, 2);
    EXPECT_EQ(s->scale->y, 2);
    // setGraphicSize changes only the scale; width still reports the unscaled 32 until
    // updateHitbox runs.
    EXPECT_EQ(s->width, 32);
    s->updateHitbox();
    EXPECT_EQ(s->width, 64);
    EXPECT_EQ(s->height, 32);
    // updateHitbox centres the box on the drawn graphic: offset x = -(64 - 32) / 2 = -16 and
    // offset y = -(32 - 16) / 2 = -8.
    EXPECT_EQ(s->offset->x, -16);
    EXPECT_EQ(s->offset->y, -8);
    // A null frame falls back to the first frame of the loaded frames.
    s->set_frame(nullptr);
    EXPECT_EQ(s->frame, s->framesData->frames[0]);
    EXPECT_EQ(s->frameWidth, 32);
}

TEST_F(SpriteTest, TileRecords) {
    // Cosine and sine of minus a right angle, the values that the 90-degree case expects in its
    // matrix terms.
    const double r90c = std::cos(-M_PI / 2), r90s = std::sin(-M_PI / 2);
    struct Case {
        const char* name;
        std::function<void(GxSprite&)> setup;
        std::vector<double> want;  // tile id left out (index 2)
    };
    // The base sprite is a 32x32 picture at (100, 50) with its origin at the centre, so the record
    // starts 116, 66, followed by four matrix terms and alpha; a colour appends three multipliers.
    // With scale 2 and origin 0 the position becomes 100 + 32 = 132 and 50 + 32 = 82. Scroll and
    // offset are subtracted, and scroll factor 0 cancels the scroll. Pixel snap rounds down: 94.7
    // + 16 gives 110 and -16.5 + 16 gives -1.
    const std::vector<Case> cases = {
        {"plain", [](GxSprite&) {}, {116, 66, 1, 0, 0, 1, 1}},
        {"flipX", [](GxSprite& s) { s.set_flipX(true); }, {116, 66, -1, 0, 0, 1, 1}},
        {"flipY", [](GxSprite& s) { s.set_flipY(true); }, {116, 66, 1, 0, 0, -1, 1}},
        {"angle 90", [](GxSprite& s) { s.set_angle(90); }, {116, 66, r90c, -r90s, r90s, r90c, 1}},
        {"scale 2", [](GxSprite& s) { s.scale->set(2, 2); }, {116, 66, 2, 0, 0, 2, 1}},
        {"scale 2 origin 0", [](GxSprite& s) { s.scale->set(2, 2); s.origin->set(0, 0); }, {132, 82, 2, 0, 0, 2, 1}},
        {"colour", [](GxSprite& s) { s.set_color(0xff0000); }, {116, 66, 1, 0, 0, 1, 1, 0, 0, 1}},
        {"alpha", [](GxSprite& s) { s.set_alpha(0.5); }, {116, 66, 1, 0, 0, 1, 0.5}},
        {"scrolled", [this](GxSprite&) { cam->scroll->set(10, 20); }, {106, 46, 1, 0, 0, 1, 1}},
        {"scroll factor 0", [this](GxSprite& s) { cam->scroll->set(10, 20); s.scrollFactor->set(0, 0); },
         {116, 66, 1, 0, 0, 1, 1}},
        {"offset", [](GxSprite& s) { s.offset->set(4, -2); }, {112, 68, 1, 0, 0, 1, 1}},
        {"pixel snap", [](GxSprite& s) { s.set_x(94.7); s.set_y(-16.5); }, {110, -1, 1, 0, 0, 1, 1}},
        {"no snap", [](GxSprite& s) { s.set_x(94.7); s.set_pixelPerfectRender(false); }, {110.7, 66, 1, 0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        auto s = make<GxSprite>(100, 50);
        s->loadGraphic(GraphicSource(picture(32, 32)));
        cam->scroll->set(0, 0);
        c.setup(*s);
        auto rec = record(*s);
        // The size is one more than want because the tile id at index 2 is checked separately and
        // then erased.
        ASSERT_EQ(rec.size(), c.want.size() + 1) << c.name;
        EXPECT_EQ(rec[2], s->frame->tileID) << c.name;
        rec.erase(rec.begin() + 2);
        for (size_t i = 0; i < rec.size(); ++i) EXPECT_NEAR(rec[i], c.want[i], 1e-9) << c.name << " value " << i;
    }
    // Reset because cam is the shared main camera.
    cam->scroll->set(0, 0);
    // A flipped picture turns about the same screen point.
    auto a = make<GxSprite>(100, 50), b = make<GxSprite>(100, 50);
    a->loadGraphic(GraphicSource(picture(32, 32)));
    b->loadGraphic(GraphicSource(picture(32, 32)));
    a->set_angle(30);
    b->set_angle(30);
    b->set_flipX(true);
    auto ra = record(*a), rb = record(*b);
    EXPECT_EQ(ra[0], rb[0]);
    EXPECT_EQ(ra[1], rb[1]);
    // Flipping negates only the first matrix term; the translation is unchanged, so both sprites
    // turn about the same point.
    EXPECT_NEAR(rb[3], -ra[3], 1e-12);
}

TEST_F(SpriteTest, NothingIsAppendedWhenHiddenOrOffScreen) {
    auto s = make<GxSprite>(100, 50);
    s->loadGraphic(GraphicSource(picture(16, 16)));
    // alpha is clamped to the range 0 to 1, and at 0 nothing is appended.
    s->set_alpha(-1);
    EXPECT_EQ(s->alpha, 0);
    EXPECT_TRUE(record(*s).empty());
    s->set_alpha(1.5);
    EXPECT_EQ(s->alpha, 1);
    s->set_x(-16);  // right edge touches x 0: on screen
    EXPECT_TRUE(s->isOnScreen());
    // One tile record is 8 values: position, tile id, four matrix terms and alpha.
    EXPECT_EQ(record(*s).size(), 8u);
    // One pixel further left, the 16-wide picture ends before x 0 and is culled.
    s->set_x(-17);
    EXPECT_FALSE(s->isOnScreen());
    EXPECT_TRUE(record(*s).empty());
    s->set_x(0);
    // A hidden camera receives nothing; it is made visible again because later tests share it.
    cam->set_visible(false);
    EXPECT_TRUE(record(*s).empty());
    cam->set_visible(true);
}

TEST_F(SpriteTest, ColourBlendAndFacing) {
    auto s = make<GxSprite>();
    s->makeGraphic(4, 4);
    // set_color drops the alpha byte and returns the stored colour, and plain white does not count
    // as colored.
    EXPECT_EQ(s->set_color(0xffffffff), 0xffffffu);
    EXPECT_FALSE(s->isColored);
    s->set_color(0xfffffe);
    EXPECT_TRUE(s->isColored);
    // Any colour other than 0xffffff turns on the colour transform; setting 0xffffff again turns
    // it off.
    EXPECT_TRUE(s->useColorTransform);
    s->set_color(0xffffff);
    EXPECT_FALSE(s->useColorTransform);

    struct Case { std::optional<platform::BlendMode> mode; int32_t flag; };
    // Only ADD, MULTIPLY and SCREEN map to a batch flag; DARKEN and no blend both draw into a
    // batch with flag 0.
    const Case blends[] = {{platform::BlendMode::ADD, 0x10000}, {platform::BlendMode::MULTIPLY, 0x20000},
                           {platform::BlendMode::SCREEN, 0x40000}, {platform::BlendMode::DARKEN, 0},
                           {std::nullopt, 0}};
    for (const auto& b : blends) {
        s->set_blend(b.mode);
        EXPECT_EQ(batchBlend(*s), b.flag);
    }

    // LEFT is registered to flip on the x axis only.
    s->setFacingFlip(GxObject::LEFT, true, false);
    s->set_facing(GxObject::LEFT);
    EXPECT_TRUE(s->flipX);
    // Mirroring shows up as a negative first matrix term in the record.
    EXPECT_LT(record(*s)[3], 0) << "drawn mirrored";
    s->set_facing(GxObject::UP);  // no entry: flips stay
    EXPECT_TRUE(s->flipX);
    EXPECT_EQ(s->facing, GxObject::UP);
}

TEST_F(SpriteTest, PixelTests) {
    auto bmp = picture(16, 16, 0xFF112233);
    // The pixel at (3, 3) gets alpha byte 0x80, which the threshold checks below rely on.
    bmp->setPixel32(3, 3, 0x80112233);
    auto s = make<GxSprite>(0, 0);
    s->loadGraphic(GraphicSource(bmp));
    EXPECT_TRUE(s->pixelsOverlapPoint(GxPoint::get(5, 5)));
    EXPECT_FALSE(s->pixelsOverlapPoint(GxPoint::get(3.5, 3.5)));      // half transparent
    // A threshold of 0x80 accepts a pixel whose alpha is exactly 0x80, so the comparison includes
    // equality.
    EXPECT_TRUE(s->pixelsOverlapPoint(GxPoint::get(3.5, 3.5), 0x80));
    EXPECT_FALSE(s->pixelsOverlapPoint(GxPoint::get(17, 5)));
    EXPECT_FALSE(s->pixelsOverlapPoint(GxPoint::get(16, 16)));  // far edge: read as transparent
    s->set_alpha(0.5);
    // The sprite's own alpha counts as well: at 0.5 the opaque pixel no longer overlaps.
    EXPECT_FALSE(s->pixelsOverlapPoint(GxPoint::get(5, 5)));

    // replaceColor reports positions row by row.
    auto t = make<GxSprite>();
    auto tb = picture(4, 3, 0xFF000000);
    tb->setPixel32(2, 0, 0xFFFFFFFF);
    tb->setPixel32(1, 2, 0xFFFFFFFF);
    tb->setPixel32(0, 1, 0xFFFFFFFF);
    t->loadGraphic(GraphicSource(tb));
    // The white pixels sit at (2,0), (0,1) and (1,2), and are reported in that order; the
    // replacement is written through to tb itself.
    auto found = t->replaceColor(0xFFFFFFFF, 0xFFFF0000, true);
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 3u);
    EXPECT_EQ((*found)[0]->x, 2);
    EXPECT_EQ((*found)[1]->y, 1);
    EXPECT_EQ((*found)[2]->x, 1);
    EXPECT_EQ(tb->getPixel32(2, 0), 0xFFFF0000u);

    // Stamping changes every sprite that shares the entry.
    auto a = make<GxSprite>(), b = make<GxSprite>(), brush = make<GxSprite>();
    a->makeGraphic(16, 16, 0xFF000000);
    b->makeGraphic(16, 16, 0xFF000000);
    brush->makeGraphic(2, 2, 0xFFFFFFFF);
    // a and b hold one shared cache entry (same size and colour), so stamping onto a changes what
    // b reads.
    a->stamp(*brush, 4, 4);
    EXPECT_EQ(b->get_pixels()->getPixel32(4, 4), 0xFFFFFFFFu);
    EXPECT_EQ(b->get_pixels()->getPixel32(6, 6), 0xFF000000u);
    // The frame bitmap of b reflects the stamp as well.
    EXPECT_EQ(b->getGxFrameBitmapData()->getPixel32(5, 5), 0xFFFFFFFFu);
}

TEST_F(SpriteTest, PrerotatedSheets) {
    struct Case { int32_t rotations, rows, cols; double baked; };
    // N rotations give a baked angle of 360 / N and a sheet 4 columns wide with enough rows to
    // hold them: 16 needs 4 rows, 8 needs 2, 10 needs 3, and all 12 cells of that last sheet count
    // as frames.
    const Case cases[] = {{16, 4, 4, 22.5}, {8, 2, 4, 45}, {10, 3, 4, 36}};
    for (const auto& c : cases) {
        auto s = make<GxSprite>();
        s->loadRotatedGraphic(GraphicSource(picture(32, 32)), c.rotations, -1, false, false, std::string("ship"));
        EXPECT_EQ(s->bakedRotationAngle, c.baked);
        // Frames are one pixel apart, so the width is cols * 32 + cols - 1; for 4 columns that is
        // 4 * 32 + 3 = 131.
        EXPECT_EQ(s->get_pixels()->width(), c.cols * 32 + c.cols - 1);
        EXPECT_EQ(s->get_pixels()->height(), c.rows * 32 + c.rows - 1);
        EXPECT_EQ(s->frames, c.rows * c.cols);
        EXPECT_EQ(s->frameWidth, 32);
    }
    // The last call used 10 rotations, yet the 16-rotation sheet is still cached under its own
    // key.
    EXPECT_TRUE(GxG::bitmap->checkCache("ship:-1:128x128:16"));

    auto buffered = make<GxSprite>();
    // Passing true as the fifth argument pads the frame to 30 while the hitbox stays 20x10; the
    // offsets centre it: (30 - 20) / 2 = 5 and (30 - 10) / 2 = 10.
    buffered->loadRotatedGraphic(GraphicSource(picture(20, 10)), 16, -1, false, true, std::string("brush"));
    EXPECT_EQ(buffered->frameWidth, 30);
    EXPECT_EQ(buffered->width, 20);
    EXPECT_EQ(buffered->height, 10);
    EXPECT_EQ(buffered->offset->x, 5);
    EXPECT_EQ(buffered->offset->y, 10);

    // The angle picks the frame; the picture itself is not turned.
    auto s = make<GxSprite>();
    s->loadRotatedGraphic(GraphicSource(picture(32, 32)), 16, -1, false, false, std::string("ship"));
    s->set_angle(45);
    s->update();
    // At 22.5 degrees per frame, an angle of 45 selects frame 2.
    EXPECT_EQ(s->animation->frameIndex, 2);
    // The rotation is baked into the frames, so the sprite still counts as a simple render.
    EXPECT_TRUE(s->isSimpleRender());
    // Without a key a bitmap cannot be cached: nothing is loaded.
    auto none = make<GxSprite>();
    EXPECT_EQ(none->loadRotatedGraphic(GraphicSource(picture(8, 8))), nullptr);
}

TEST_F(SpriteTest, CloneSharesTheGraphic) {
    auto s = make<GxSprite>(5, 5);
    s->loadGraphic(GraphicSource(picture(64, 16)), true);
    s->antialiasing = true;
    s->animation->add("walk", {0, 1, 2, 3});
    s->animation->play(std::string("walk"));
    auto entry = s->cachedGraphics;
    int before = entry->useCount();
    // The clone copies the graphic, frame size, antialiasing and current animation, but not the
    // position (x 5 becomes 0); it takes one more use of the shared entry.
    auto c = s->clone();
    EXPECT_EQ(c->x, 0);
    EXPECT_EQ(c->cachedGraphics, entry);
    EXPECT_EQ(entry->useCount(), before + 1);
    EXPECT_EQ(c->frameWidth, 16);
    EXPECT_TRUE(c->antialiasing);
    EXPECT_EQ(c->animation->get_name().value_or(""), "walk");
    // destroy gives that use back.
    c->destroy();
    EXPECT_EQ(entry->useCount(), before);
}

TEST_F(SpriteTest, FieldsByNameGoThroughTheSetters) {
    auto s = make<GxSprite>(3, 4);
    s->makeGraphic(8, 8);
    // setField goes through set_alpha, so 2.0 is clamped to 1.
    s->setField("alpha", Dynamic(2.0));
    EXPECT_EQ(s->alpha, 1);
    s->setField("x", Dynamic(10.5));
    EXPECT_EQ(s->x, 10.5);
    // Only going through set_color explains isColored changing here.
    s->setField("color", Dynamic(0xff0000));
    EXPECT_TRUE(s->isColored);
    s->setField("visible", Dynamic(false));
    EXPECT_FALSE(s->visible());
    EXPECT_EQ(s->getField("y").asNumber(), 4);
    EXPECT_EQ(s->getField("frameWidth").asNumber(), 8);
    try {
        s->setField("nope", Dynamic(1));
        FAIL() << "no error";
    } catch (const gx::Error& e) {
        // The error text names the unknown field.
        EXPECT_STREQ(e.what(), "Invalid field:nope");
    }
    // The base GxObject resolves its own fields by name too.
    auto g = make<GxObject>(0, 0, 1, 1);
    g->setField("angle", Dynamic(45.0));
    EXPECT_EQ(g->angle, 45);
}
