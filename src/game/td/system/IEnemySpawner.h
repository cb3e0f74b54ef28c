#pragma once
#include <cstdint>
#include <string>

namespace game {

// What the wave placer and the stages' spawn functions need of the running
// stage: one enemy of a kind in a cell (rows above the field are negative).
class IEnemySpawner {
public:
    virtual ~IEnemySpawner() = default;
    virtual void addEnemy(int32_t cellX, int32_t cellY, const std::string& kind) = 0;
};

} // namespace game
