#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gx/GxRef.h"
#include "gx/plugin/GxPlugin.h"

namespace gx {

class GxExtendedSprite;
class GxPoint;
class GxRect;

// Arbitrates the mouse among extended sprites: the sprites under a fresh
// press offer themselves, the next step picks one (by the property named in
// sortIndex), starts its drag when the mouse moves, measures the mouse speed
// for throws and releases it. All state is class-wide: one arbitration for
// the whole game.
class GxMouseControl : public GxPlugin {
    friend struct TestAccess;
public:
    static constexpr int32_t ASCENDING = -1;
    static constexpr int32_t DESCENDING = 1;

    static inline std::string sortIndex = "y";
    static inline int32_t sortOrder = ASCENDING;
    static inline bool isDragging = false;
    static inline Ref<GxExtendedSprite> dragTarget;
    static inline Ref<GxExtendedSprite> clickTarget;
    static inline int32_t speedX = 0;
    static inline int32_t speedY = 0;
    static inline Ref<GxRect> mouseZone;
    static inline bool linkToDeadZone = false;

    GxMouseControl() = default;

    // A sprite under a fresh press offers itself (ignored outside the zone).
    static void addToStack(const Ref<GxExtendedSprite>& Item);
    // Resets the arbitration; the click stack keeps its entries.
    static void clear();

    void update() override;
    void destroy() override;
    virtual void releaseMouse();
    virtual void assignClickedSprite();
    // Negative places a before b.
    virtual int32_t sortHandler(const Ref<GxExtendedSprite>& a, const Ref<GxExtendedSprite>& b);

private:
    static inline std::vector<Ref<GxExtendedSprite>> _clickStack;
    static inline Ref<GxPoint> _clickCoords;
    static inline bool _hasClickTarget = false;
    static inline int32_t _oldX = 0;
    static inline int32_t _oldY = 0;
};

} // namespace gx
