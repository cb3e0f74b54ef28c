/*
 * Tests sprites for pixel overlap as a camera shows them and builds walls around a camera's view.
 * pixelPerfectCheck places both sprites in screen space, boxes them, intersects the boxes, and
 * reads alpha from each frame bitmap, or from rotated scratch copies borrowed from
 * GxBitmapDataPool and handed back afterwards. The points, rectangles and matrices it works in are
 * static members shared by every call, so calls must not overlap. createCameraWall makes four
 * tileblocks and may reset the world bounds.
 */
#include "gx/util/GxCollision.h"

#include <cmath>

#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/GxSprite.h"
#include "gx/group/GxGroup.h"
#include "gx/tile/GxTileblock.h"
#include "gx/util/GxBitmapDataPool.h"
#include "gx/util/GxMath.h"
#include "gx/util/GxNumber.h"
#include "gx/util/GxPoint.h"
#include "gx/util/GxRect.h"

namespace gx {

namespace {
constexpr double kPi = 3.14159265358979323846;

// A null bitmap reads as alpha 0.
int32_t alphaAt(const platform::BitmapData* b, int32_t x, int32_t y) {
    // getPixel32 answers transparent outside the bitmap.
    return b ? static_cast<int32_t>((b->getPixel32(x, y) >> 24) & 0xFF) : 0;
}
} // namespace

bool GxCollision::pixelPerfectCheck(const Ref<GxSprite>& Contact, const Ref<GxSprite>& Target,
                                    int32_t AlphaTolerance, Ref<GxCamera> Camera) {
    if (!Contact || !Target) return false;
    // Once either sprite is turned, both are tested through rotated copies.
    const bool considerRotation = Contact->angle != 0 || Target->angle != 0;
    // With no camera given the global one is used; with neither, the scroll is 0.
    if (!Camera) Camera = GxG::camera;
    const double scrollX = Camera && Camera->scroll ? Camera->scroll->x : 0;
    const double scrollY = Camera && Camera->scroll ? Camera->scroll->y : 0;

    // Screen position is world position less the scroll times the sprite's scroll factor, less its
    // offset: x 100, factor 0.5 and scroll 30 give 100 - 15 - offset.x.
    auto place = [&](GxSprite& s, platform::Point& p) {
        p.x = s.x - toInt32(s.scrollFactor->x * scrollX) - s.offset->x;
        p.y = s.y - toInt32(s.scrollFactor->y * scrollY) - s.offset->y;
    };
    place(*Contact, pointA);
    place(*Target, pointB);

    // A turned sprite's box is a square centred on its origin, half as wide as the origin's
    // distance from the frame corner: origin (3, 4) gives radius 5 and a 10 by 10 square.
    auto bounds = [&](GxSprite& s, const platform::Point& p, platform::Point& center, platform::Rectangle& r) {
        if (considerRotation) {
            center = platform::Point(s.origin->x, s.origin->y);
            double radius = std::sqrt(center.x * center.x + center.y * center.y);
            r = platform::Rectangle(center.x + p.x - radius, center.y + p.y - radius, radius * 2, radius * 2);
        } else {
            r = platform::Rectangle(p.x, p.y, s.frameWidth, s.frameHeight);
        }
    };
    bounds(*Contact, pointA, centerA, boundsA);
    bounds(*Target, pointB, centerB, boundsB);

    const platform::Rectangle intersect = boundsA.intersection(boundsB);
    // Overlaps under a pixel wide or high count as no contact.
    if (intersect.isEmpty() || intersect.width < 1 || intersect.height < 1) return false;

    // Each matrix holds the overlap's start inside its box, negated; box x 10 and overlap x 14
    // give tx -4, read back below as a start of 4.
    matrixA.identity();
    matrixA.translate(-(intersect.x - boundsA.x), -(intersect.y - boundsA.y));
    matrixB.identity();
    matrixB.translate(-(intersect.x - boundsB.x), -(intersect.y - boundsB.y));

    // Refreshes framePixels before they are read.
    Contact->calcFrame(true);
    Target->calcFrame(true);
    GxSprite::Bitmap testA = Contact->framePixels;
    GxSprite::Bitmap testB = Target->framePixels;

    const int32_t overlapWidth = toInt32(intersect.width);
    const int32_t overlapHeight = toInt32(intersect.height);

    GxSprite::Bitmap scratchA, scratchB;
    // Each copy moves the origin to 0, turns by the angle in radians and centres it in a pool
    // bitmap of the box's size, cleared to 0 so unpainted pixels stay transparent; a null frame
    // leaves it blank.
    if (considerRotation) {
        auto rotated = [&](GxSprite& s, const GxSprite::Bitmap& frame, const platform::Rectangle& r) {
            testMatrix.identity();
            testMatrix.translate(-s.origin->x, -s.origin->y);
            testMatrix.rotate(s.angle * (kPi / 180));
            testMatrix.translate(r.width * 0.5, r.height * 0.5);
            auto scratch = GxBitmapDataPool::get(toInt32(std::floor(r.width)), toInt32(std::floor(r.height)), true,
                                                 0u, false);
            if (frame) scratch->draw(*frame, &testMatrix, nullptr, platform::BlendMode::NORMAL, nullptr, false);
            return scratch;
        };
        scratchA = rotated(*Contact, testA, boundsA);
        scratchB = rotated(*Target, testB, boundsB);
        testA = scratchA;
        testB = scratchB;
    }

    // The box rectangles are reused as read windows: the overlap's start in each bitmap, at the
    // overlap's size.
    boundsA = platform::Rectangle(toInt32(-matrixA.tx), toInt32(-matrixA.ty), overlapWidth, overlapHeight);
    boundsB = platform::Rectangle(toInt32(-matrixB.tx), toInt32(-matrixB.ty), overlapWidth, overlapHeight);

    // Even-numbered pixels of the overlap first, then the odd ones, each
    // read where it lies in its bitmap.
    const int64_t n = static_cast<int64_t>(overlapWidth) * overlapHeight;
    const auto ax = static_cast<int32_t>(boundsA.x), ay = static_cast<int32_t>(boundsA.y);
    const auto bx = static_cast<int32_t>(boundsB.x), by = static_cast<int32_t>(boundsB.y);
    // Index k is column k % width, row k / width: with width 4, k 5 is (1, 1).
    auto hitAt = [&](int64_t k) {
        const auto px = static_cast<int32_t>(k % overlapWidth), py = static_cast<int32_t>(k / overlapWidth);
        return alphaAt(testA.get(), ax + px, ay + py) >= AlphaTolerance &&
               alphaAt(testB.get(), bx + px, by + py) >= AlphaTolerance;
    };
    bool result = false;
    // The loops stop at the first pixel opaque enough in both.
    for (int64_t k = 0; k < n && !result; k += 2) result = hitAt(k);
    for (int64_t k = 1; k < n && !result; k += 2) result = hitAt(k);

    // The scratch copies go back to the pool only when they were taken.
    if (considerRotation) {
        GxBitmapDataPool::put(scratchA);
        GxBitmapDataPool::put(scratchB);
    }
    return result;
}

bool GxCollision::pixelPerfectPointCheck(int32_t PointX, int32_t PointY, const Ref<GxSprite>& Target,
                                         int32_t AlphaTolerance) {
    if (!Target) return false;
    // The point must first fall in the sprite's rectangle, its position floored.
    if (!GxMath::pointInCoordinates(PointX, PointY, toInt32(std::floor(Target->x)), toInt32(std::floor(Target->y)),
                                    toInt32(Target->get_width()), toInt32(Target->get_height())))
        return false;
    Target->calcFrame(true);
    // The frame pixel is read at the point less the sprite's position.
    const int32_t a = alphaAt(Target->framePixels.get(), toInt32(std::floor(PointX - Target->x)),
                              toInt32(std::floor(PointY - Target->y)));
    // The pixel alpha is scaled by the sprite's alpha: 200 at 0.5 gives 100.
    return toInt32(a * Target->alpha) >= AlphaTolerance;
}

Ref<GxGroup> GxCollision::createCameraWall(const Ref<GxCamera>& Camera, int32_t Placement, int32_t Thickness,
                                           bool AdjustWorldBounds) {
    auto walls = make<GxGroup>(4);
    // Without a camera the group stays empty and the world bounds untouched.
    if (!Camera) return walls;
    const double X = Camera->x, Y = Camera->y;
    const int32_t W = Camera->width, H = Camera->height, t = Thickness;
    auto f = [](double v) { return toInt32(std::floor(v)); };
    Ref<GxTileblock> left, right, top, bottom;
    switch (Placement) {
        // Outside: top and bottom run W + 2t wide from X - t, just above and below the view; the
        // side walls lie just left and right of it, from Y + t.
        case CAMERA_WALL_OUTSIDE:
            left = make<GxTileblock>(f(X - t), f(Y + t), t, H - t * 2);
            right = make<GxTileblock>(f(X + W), f(Y + t), t, H - t * 2);
            top = make<GxTileblock>(f(X - t), f(Y - t), W + t * 2, t);
            bottom = make<GxTileblock>(f(X - t), f(Y + H), W + t * 2, t);
            // The world bounds grow to take in the walls.
            if (AdjustWorldBounds && GxG::worldBounds) GxG::worldBounds->set(X - t, Y - t, W + t * 2, H + t * 2);
            break;
        // Inside: top and bottom span the view's width along its edges, and the side walls fill
        // the height between them.
        case CAMERA_WALL_INSIDE:
            left = make<GxTileblock>(f(X), f(Y + t), t, H - t * 2);
            right = make<GxTileblock>(f(X + W - t), f(Y + t), t, H - t * 2);
            top = make<GxTileblock>(f(X), f(Y), W, t);
            bottom = make<GxTileblock>(f(X), f(Y + H - t), W, t);
            if (AdjustWorldBounds && GxG::worldBounds) GxG::worldBounds->set(X, Y, W, H);
            break;
        // Unknown placements leave the group empty and the world bounds untouched.
        default:
            return walls;
    }
    walls->add(left);
    walls->add(right);
    walls->add(top);
    walls->add(bottom);
    return walls;
}

} // namespace gx
