#pragma once

namespace gx {

// Collision kind of an engine object, held in GxBasic::collisionType.
struct GxCollisionType {
    static constexpr int NONE = 0;
    static constexpr int OBJECT = 1;
    static constexpr int GROUP = 2;
    static constexpr int TILEMAP = 3;
    static constexpr int SPRITEGROUP = 4;
};

} // namespace gx
