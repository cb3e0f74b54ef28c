#pragma once
#include <cstdint>

#include "gx/GxRef.h"
#include "platform/graphics/Matrix.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rectangle.h"

namespace gx {

class GxCamera;
class GxGroup;
class GxSprite;

// Pixel-exact tests of sprites as a camera shows them, and walls around a
// camera's view. Static only; the scratch objects are shared by all calls.
class GxCollision {
public:
    GxCollision() = delete;

    static constexpr int32_t CAMERA_WALL_OUTSIDE = 0;
    static constexpr int32_t CAMERA_WALL_INSIDE = 1;

    static inline platform::Point pointA, pointB, centerA, centerB;
    static inline platform::Rectangle boundsA, boundsB;
    static inline platform::Matrix matrixA, matrixB, testMatrix;

    // True when some pixel of the two frames' overlap has an alpha of at
    // least the tolerance in both. When either sprite is turned both are
    // tested turned about their origins. Frames are read only inside their
    // bitmaps: what lies outside counts as transparent.
    static bool pixelPerfectCheck(const Ref<GxSprite>& Contact, const Ref<GxSprite>& Target,
                                  int32_t AlphaTolerance = 1, Ref<GxCamera> Camera = nullptr);
    // True when the world point lies on a pixel of the target whose alpha
    // (times the sprite's alpha) reaches the tolerance.
    static bool pixelPerfectPointCheck(int32_t PointX, int32_t PointY, const Ref<GxSprite>& Target,
                                       int32_t AlphaTolerance = 1);
    // Four invisible immovable walls (left, right, top, bottom) just outside
    // or along the inside of the camera's view; any other placement gives an
    // empty group.
    static Ref<GxGroup> createCameraWall(const Ref<GxCamera>& Camera, int32_t Placement, int32_t Thickness,
                                         bool AdjustWorldBounds = false);
};

} // namespace gx
