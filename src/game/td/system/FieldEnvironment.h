#pragma once
#include <vector>

#include "gx/effects/particles/GxEmitter.h"
#include "gx/group/GxGroup.h"
#include "gx/util/GxPath.h"

namespace game {

// The weather over the battle field: fog sheets and clouds drifting right
// (the clouds at a deeper scroll factor) and falling snow.
class FieldEnvironment final : public gx::GxGroup {
public:
    static constexpr int kFlakes = 60;

protected:
    GX_MADE_BY_MAKE;
    FieldEnvironment() = default;

public:
    void postConstruct();
    void destroy() override;

    // Snow starts falling (fog and clouds drift from the start).
    void start();
    // Snow freezes where it is and no new flakes come.
    void stop();
    const gx::Ref<gx::GxEmitter>& snowEmitter() const { return _snowEmitter; }

private:
    gx::Ref<gx::GxEmitter> _snowEmitter;

    // Adds a drifting sprite: from its own centre to (toX, its centre y),
    // looping, put back at x = -width after each lap.
    void drift(const gx::Ref<gx::GxSprite>& sprite, double toX, double speed);

    std::vector<gx::Ref<gx::GxPath>> _paths;
};

} // namespace game
