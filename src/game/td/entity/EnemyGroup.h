#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/td/entity/Enemy.h"
#include "game/td/entity/TargetGrid.h"
#include "gx/group/GxGroup.h"

namespace game {

class TDGameEngine;

// Every enemy of the stage in the order of creation, with the trails of the
// kinds that have one drawn beneath them; counts the living for the win.
class EnemyGroup final : public gx::GxGroup {
protected:
    GX_MADE_BY_MAKE;
    EnemyGroup() = default;

public:
    void destroy() override;
    // Enemies move in their own update; until it starts, searches may use a
    // grid of where the enemies stand (the engine calls this before the
    // weapons look for targets).
    void holdStill() { _still = true; }
    void update() override;

    virtual gx::Ref<Enemy> addEnemy(int32_t cellX, int32_t cellY, const std::string& kind, TDGameEngine* engine);
    // The first living enemy, in creation order, whose centre lies within
    // range + its body radius of (x, y).
    gx::Ref<Enemy> search(int32_t x, int32_t y, int32_t range) const;
    void killedEnemy() { --_nTargetableEnemies; }
    bool isGameClear() const { return _nTargetableEnemies < 1; }

    const std::vector<gx::Ref<Enemy>>& getEnemies() const { return _enemies; }
    int32_t getTargetables() const { return _nTargetableEnemies; }

protected:
    gx::Ref<Enemy> scan(int32_t x, int32_t y, int32_t range) const;

    std::vector<gx::Ref<Enemy>> _enemies;
    bool _still = false;
    mutable bool _gridBuilt = false;
    mutable TargetGrid _grid;
    int32_t _nTargetableEnemies = 0;
};

} // namespace game
