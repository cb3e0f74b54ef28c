#pragma once
#include <string>

#include "game/Reg.h"
#include "game/td/entity/WeaponGroup.h"
#include "game/td/system/TDGameEngine.h"
#include "game/td/system/TDLevel.h"

namespace td_test {

// The heaviest deployment the benchmarks use: a gun on every pad and, among
// every ten, one rescue and one supply truck. With `twice`, every pad gets a
// second weapon of its kind.
inline void deployOnEveryPad(game::TDGameEngine& e, bool twice = false) {
    static const char* const kinds[] = {"C2", "A", "B", "C", "aid", "C2", "A", "B", "C", "tech"};
    int n = 0;
    for (int y = 0; y < game::Reg::level->getLevelHeight(); ++y)
        for (int x = 0; x < 12; ++x) {
            if (!game::Reg::level->isLocatabletile(x, y)) continue;
            const std::string kind = kinds[n++ % 10];
            e.setWeapon(x, y, kind);
            if (twice) e.getWeaponGroup()->addWeapon(x, y, kind, &e);
        }
}

} // namespace td_test
