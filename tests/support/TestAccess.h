/*
 * Static accessors that hand tests the engine's private members. The five that return non-const
 * references, namely randomState, frames, explode, clickStack and clickCoords, let a test set
 * state as well as read it. The rest return a value or a const reference and only read.
 */
#pragma once
#include <cstdint>

#include "gx/GxObject.h"
#include "gx/GxState.h"
#include "gx/addons/display/GxMouseSpring.h"
#include "gx/addons/effects/GxTrail.h"
#include "gx/addons/plugin/GxMouseControl.h"
#include "gx/animation/GxAnimation.h"
#include "gx/effects/particles/GxTypedEmitter.h"
#include "gx/group/GxTypedGroup.h"
#include "gx/input/GxSwipe.h"
#include "gx/input/touch/GxTouchManager.h"
#include "gx/interfaces/IGxPooled.h"
#include "gx/system/frontEnds/SoundFrontEnd.h"
#include "gx/tile/GxTilemap.h"
#include "gx/util/GxPoint.h"
#include "gx/util/GxRandom.h"

namespace gx {

// The engine's internal state that tests read or set up; every class it
// reaches into names it as a friend.
struct TestAccess {
    // A reference, so a test can assign the seed directly.
    static int32_t& randomState() { return GxRandom::_internalSeed; }
    static bool inPool(const IGxPooled& o) { return o._inPool; }
    static bool weak(const GxPoint& p) { return p._weak; }
    static const Ref<GxPoint>& workPoint(const GxObject& o) { return o._point; }
    static const Ref<GxCameraList>& ownCameras(const GxObject& o) { return o._cameras; }
    static bool subStateResetRequested(const GxState& s) { return s._requestSubStateReset; }
    static const Ref<GxAnimation>& currentAnimation(const GxAnimationController& c) { return c._curAnim; }
    static Ref<std::vector<int32_t>>& frames(GxAnimation& a) { return a._frames; }
    // The emitter and group accessors are templates and serve every element type.
    template <class T> static bool& explode(GxTypedEmitter<T>& e) { return e._explode; }
    template <class T> static double timer(const GxTypedEmitter<T>& e) { return e._timer; }
    template <class T> static bool waitForKill(const GxTypedEmitter<T>& e) { return e._waitForKill; }
    template <class T> static int32_t marker(const GxTypedGroup<T>& g) { return g._marker; }
    // The trail accessors give only the counts of recorded entries, not their contents.
    static size_t recentPositions(const GxTrail& t) { return t._recentPositions.size(); }
    static size_t recentAngles(const GxTrail& t) { return t._recentAngles.size(); }
    static size_t recentFrames(const GxTrail& t) { return t._recentFrames.size(); }
    static std::vector<Ref<GxExtendedSprite>>& clickStack() { return GxMouseControl::_clickStack; }
    static Ref<GxPoint>& clickCoords() { return GxMouseControl::_clickCoords; }
    static double springVelocityX(const GxMouseSpring& s) { return s._vx; }
    static bool springRetainsVelocity(const GxMouseSpring& s) { return s._retainVelocity; }
    static const std::vector<int32_t>& rectIDs(const GxTilemap& m) { return m._rectIDs; }
    static const std::vector<Ref<GxTilemapBuffer>>& buffers(const GxTilemap& m) { return m._buffers; }
    static const std::vector<Ref<GxTile>>& tileObjects(const GxTilemap& m) { return m._tileObjects; }
    static size_t inactiveTouches(const GxTouchManager& t) { return t._inactiveTouches.size(); }
    // The swipe's length in ticks, end minus start: a start of 100 and an end of 160 give 60.
    static double swipeTicks(const GxSwipe& s) { return s._endTimeInTicks - s._startTimeInTicks; }
    // The number of entries in the front end's sound cache.
    static size_t cachedSounds(const SoundFrontEnd& f) { return f._soundCache.size(); }
};

} // namespace gx
