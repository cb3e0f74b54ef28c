/*
 * Tests how tile sheets number rectangles and how frames are cut and painted. TileSheetExt gives
 * each distinct key, built from a rectangle and an optional centre, one id, and rebuildFromOld
 * hands the old sheet's records to a new sheet. TileSheetData cuts a region into a grid of frames,
 * caches each set under a name, and lets sets share any frame that covers the same rectangle with
 * the same centre. Frames paint their pictures on first request and keep them; a trimmed frame
 * places its area at an offset inside its source size, and a rotated frame turns a tall area into
 * a wide picture. CachedGraphics maps frame names back to whole-pixel regions.
 */
#include <gtest/gtest.h>

#include "gx/system/layer/TileSheetData.h"
#include "gx/system/layer/frames/GxRotatedFrame.h"
#include "gx/util/loaders/CachedGraphics.h"
#include "gx/util/loaders/TextureRegion.h"

using namespace gx;
using platform::BitmapData;
using platform::Point;
using platform::Rectangle;

TEST(TileSheetExt, OneIdPerRectangleAndCentre) {
    auto sheet = std::make_shared<TileSheetExt>(std::make_shared<BitmapData>(64, 64));
    Point c88(8, 8), c89(8, 9);
    // Each case holds a rectangle, an optional centre, the id addTileRectID should return and the
    // key getKey should build. A repeated key returns its existing id instead of a new one, and a
    // null centre leaves the key ending in an underscore, so it differs from the same rectangle
    // with a centre.
    struct Case {
        Rectangle rect;
        const Point* centre;
        int32_t id;
        const char* key;
    } cases[] = {
        {Rectangle(0, 0, 16, 16), &c88, 0, "0_0_16_16_8_8"},
        {Rectangle(0, 0, 16, 16), &c88, 0, "0_0_16_16_8_8"},
        {Rectangle(0, 0, 16, 16), nullptr, 1, "0_0_16_16_"},
        {Rectangle(0, 0, 16, 16), &c89, 2, "0_0_16_16_8_9"},
        {Rectangle(0.5, 2, 10, 10), nullptr, 3, "0.5_2_10_10_"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sheet->getKey(c.rect, c.centre), c.key);
        EXPECT_EQ(sheet->addTileRectID(c.rect, c.centre), c.id) << c.key;
    }
    // Five calls but four distinct keys, so the sheet's own counter and the base platform count
    // both read 4.
    EXPECT_EQ(sheet->numTiles, 4);
    EXPECT_EQ(sheet->platform::Tilesheet::numTiles(), 4);

    auto fresh = std::make_shared<TileSheetExt>(std::make_shared<BitmapData>(64, 64));
    // Keeps its own pointer to the record map so the records can still be checked after the old
    // sheet lets go of them.
    auto records = sheet->tileIDs;
    // The new sheet takes the same map object, the old sheet's map and order become null, and the
    // records keep their rectangles because they were handed over, not destroyed.
    fresh->rebuildFromOld(sheet);
    EXPECT_EQ(fresh->numTiles, 4);
    EXPECT_EQ(fresh->platform::Tilesheet::numTiles(), 4);
    // Id 3 was added with no centre, and its centre reads x 0.
    EXPECT_EQ(fresh->getTileCenter(3).x, 0);
    EXPECT_EQ(fresh->getTileRect(2), Rectangle(0, 0, 16, 16));
    // tileOrder lists keys by id, so index 1 is the centre-less 16 x 16 key.
    EXPECT_EQ((*fresh->tileOrder)[1], "0_0_16_16_");
    EXPECT_EQ(fresh->tileIDs, records);
    EXPECT_TRUE(records->at("0_0_16_16_8_8")->rect.has_value()); // handed over, not destroyed
    EXPECT_FALSE(sheet->tileIDs);
    EXPECT_FALSE(sheet->tileOrder);
    // A second destroy must not fail; destroying the new owner clears the rectangles of the
    // handed-over records.
    fresh->destroy();
    fresh->destroy();
    EXPECT_FALSE(records->at("0_0_16_16_8_8")->rect.has_value());
}

TEST(TileSheetData, CutsRegionsIntoSharedFrames) {
    auto data = gx::make<TileSheetData>(std::make_shared<BitmapData>(68, 34));
    // A 64 x 32 area in 16 x 16 tiles with no spacing gives 4 columns and 2 rows. Frames get a
    // default centre of half a tile, 8, 8, which ends the set name.
    auto set = data->getSpriteSheetFrames(Region(0, 0, 16, 16, 0, 0, 64, 32));
    EXPECT_EQ(set->name, "16_16_0_0_64_32_0_0_8_8");
    ASSERT_EQ(set->frames.size(), 8u);
    // Frames run row by row: frame i sits at column i % 4 and row i / 4, and tile ids follow that
    // order from 0.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(set->frames[i]->tileID, i);
        EXPECT_EQ(set->frames[i]->frame->x, (i % 4) * 16);
        EXPECT_EQ(set->frames[i]->frame->y, (i / 4) * 16);
    }
    EXPECT_EQ(set->frames[5]->name, "16_16_16_16_8_8") << "frame keys name rectangle and centre";
    EXPECT_EQ(set->frames[5]->center->x, 8);
    // The same region returns the cached set object, not a new cut.
    EXPECT_EQ(data->getSpriteSheetFrames(Region(0, 0, 16, 16, 0, 0, 64, 32)), set);

    Point topLeft(0, 0);
    // An origin of 0, 0 changes every frame key, so this is a new set and its first frame takes
    // the next free id, 8.
    auto withOrigin = data->getSpriteSheetFrames(Region(0, 0, 16, 16, 0, 0, 64, 32), &topLeft);
    EXPECT_NE(withOrigin, set);
    EXPECT_EQ(withOrigin->frames[0]->tileID, 8);
    EXPECT_EQ(withOrigin->frames[0]->name, "0_0_16_16_0_0");

    // With 1 pixel of spacing each step is 17, so column 3 starts at 51 and row 1 at 17. Frame 0
    // is again 0, 0, 16, 16 with centre 8, 8, so it is the first set's frame object.
    auto spaced = data->getSpriteSheetFrames(Region(0, 0, 16, 16, 1, 1, 68, 34));
    ASSERT_EQ(spaced->frames.size(), 8u);
    EXPECT_EQ(spaced->frames[3]->frame->x, 51);
    EXPECT_EQ(spaced->frames[4]->frame->y, 17);
    EXPECT_EQ(spaced->frames[0], set->frames[0]); // coinciding tiles share frames

    // A tile width of 0 takes the whole area width: one 64-wide column over two 16-tall rows.
    auto column = data->getSpriteSheetFrames(Region(0, 0, 0, 16, 0, 0, 64, 32));
    ASSERT_EQ(column->frames.size(), 2u);
    EXPECT_EQ(column->frames[0]->frame->width, 64);

    // Column counts: four 16-wide tiles with three 1-pixel gaps need 67, so both 67 and 68 give 4.
    // A tile width of 0 gives one column and a negative one gives none.
    struct { int width, tile, spacing, cols; } counts[] = {{68, 16, 1, 4}, {67, 16, 1, 4}, {64, 16, 0, 4}, {10, 0, 0, 1}, {10, -2, 2, 0}};
    for (auto c : counts) EXPECT_EQ(Region(0, 0, c.tile, 0, c.spacing, 0, c.width, 5).numCols(), c.cols) << c.width;
}

TEST(TileSheetData, FramesPaintTheirPicturesOnce) {
    // A transparent 48 x 20 sheet whose 16 x 16 square at x 32 is filled with one colour and
    // marked with a different colour at each top corner, so mirroring can be traced.
    auto sheet = std::make_shared<BitmapData>(48, 20, true, 0);
    sheet->fillRect(Rectangle(32, 0, 16, 16), 0xFF0000FF);
    sheet->setPixel32(32, 0, 0xFFFF0000);
    sheet->setPixel32(47, 0, 0xFF00FF00);
    auto data = gx::make<TileSheetData>(sheet);
    auto frame = data->addSpriteSheetFrame(std::make_shared<Rectangle>(32, 0, 16, 16), Point(8, 8));
    auto pic = frame->getBitmap();
    // getBitmap keeps its picture, so a second call returns the same bitmap.
    EXPECT_EQ(frame->getBitmap(), pic);
    ASSERT_EQ(pic->width(), 16);
    EXPECT_EQ(pic->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(pic->getPixel32(15, 15), 0xFF0000FFu);
    // The horizontal mirror moves the top-left mark to x 15 and the top-right mark to x 0.
    // Mirroring both ways moves the top-left mark to 15, 15.
    auto mirrored = frame->getHReversedBitmap();
    EXPECT_EQ(mirrored->getPixel32(15, 0), 0xFFFF0000u);
    EXPECT_EQ(mirrored->getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_EQ(frame->getHVReversedBitmap()->getPixel32(15, 15), 0xFFFF0000u);
    // After the cached pictures are dropped, getBitmap paints a new one.
    frame->destroyBitmapDatas();
    EXPECT_NE(frame->getBitmap(), pic);

    // Trimmed: a 10 x 8 area shown at (5, 6) of a 20 x 20 picture.
    auto trimmed = std::make_shared<GxFrame>(data);
    trimmed->frame = std::make_shared<Rectangle>(32, 0, 10, 8);
    trimmed->sourceSize->set(20, 20);
    trimmed->offset->set(5, 6);
    auto old = std::make_shared<BitmapData>(20, 20, true, 0xFFFFFFFF);
    // A bitmap of exactly the source size is reused: it is cleared, so 0, 0 turns from white to 0,
    // and the 10 x 8 area is copied to offset 5, 6. Sheet pixel 32, 0 lands at 5, 6 and sheet
    // pixel 41, 7 at 14, 13, while 15, 14 falls just outside.
    EXPECT_EQ(trimmed->paintOnBitmap(old), old);
    EXPECT_EQ(old->getPixel32(0, 0), 0u);
    EXPECT_EQ(old->getPixel32(5, 6), 0xFFFF0000u);
    EXPECT_EQ(old->getPixel32(14, 13), 0xFF0000FFu);
    EXPECT_EQ(old->getPixel32(15, 14), 0u);
    // A bitmap of any other size is not reused: a new one comes back and the one passed in is
    // disposed.
    auto wrongSize = std::make_shared<BitmapData>(21, 20);
    EXPECT_NE(trimmed->paintOnBitmap(wrongSize), wrongSize);
    EXPECT_TRUE(wrongSize->disposed());

    // A rotated area 10 wide and 20 tall shows as a 20 x 10 picture; its
    // top-right sheet pixel lands at the picture's top-left.
    auto tall = std::make_shared<BitmapData>(10, 20, true, 0xFF0000FF);
    tall->setPixel32(9, 0, 0xFFFF0000);
    auto rotatedData = gx::make<TileSheetData>(tall);
    auto rotated = std::make_shared<GxRotatedFrame>(rotatedData);
    rotated->frame = std::make_shared<Rectangle>(0, 0, 10, 20);
    rotated->sourceSize->set(20, 10);
    // Turned, the 10 x 20 area gives a 20 x 10 picture whose bottom-right pixel comes from the
    // filled sheet.
    auto turned = rotated->getBitmap();
    ASSERT_EQ(turned->width(), 20);
    ASSERT_EQ(turned->height(), 10);
    EXPECT_EQ(turned->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(turned->getPixel32(19, 9), 0xFF0000FFu);

    // Empties the point pool so its length after destroy counts the points the frame gave up: 3.
    // The tile id is left as it was.
    GxPoint::_pool().clear();
    frame->destroy();
    EXPECT_EQ(GxPoint::_pool().length(), 3);
    EXPECT_EQ(frame->tileID, 0);
}

TEST(CachedGraphics, RegionsForFramesAndTextureRegions) {
    // A new entry has no users, is marked to be destroyed when unused, and has no tilesheet until
    // get_tilesheet makes one.
    auto entry = std::make_shared<CachedGraphics>("sheet", std::make_shared<BitmapData>(64, 32));
    EXPECT_EQ(entry->useCount(), 0);
    EXPECT_TRUE(entry->destroyOnNoUse());
    EXPECT_FALSE(entry->tilesheetIfMade());
    auto frame = entry->get_tilesheet()->addSpriteSheetFrame(std::make_shared<Rectangle>(3.7, 2, 10.9, 5), Point(0, 0));
    // The frame's fractional rectangle is floored to whole pixels: 3.7 becomes 3 and 10.9 becomes
    // 10. Its tile width is 0, and an unknown name gives a region over the whole 64-wide bitmap.
    auto r = entry->getRegionForFrame(frame->name)->region;
    EXPECT_EQ(r->startX, 3);
    EXPECT_EQ(r->startY, 2);
    EXPECT_EQ(r->width, 10);
    EXPECT_EQ(r->height, 5);
    EXPECT_EQ(r->tileWidth, 0);
    auto whole = entry->getRegionForFrame("nothing")->region;
    EXPECT_EQ(whole->width, 64);

    // A zero width and a negative height are replaced by the bitmap's full size, 64 x 32.
    TextureRegion region(entry, 0, 0, 0, 0, 0, 0, -5);
    EXPECT_EQ(region.region->width, 64);
    EXPECT_EQ(region.region->height, 32);
    // A clone shares the graphics entry but gets its own region object.
    auto copy = region.clone();
    EXPECT_EQ(copy->data, entry);
    EXPECT_NE(copy->region, region.region);
}
