#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "game/td/system/WeaponCursor.h"
#include "game/td/system/WeaponDescribeWindow.h"
#include "game/td/system/WeaponSelectWindow.h"
#include "gx/GxSprite.h"
#include "gx/group/GxGroup.h"

namespace game {

class TDGameEngine;

// The deployment layer: the cell grid over the field, a blinking mark on
// every cell that takes a weapon, the selection and description panels and
// the cursor. It keeps the chosen kind and hands clicked cells to the
// engine, which decides. Needs Reg.level.
class WeaponDeployWindow final : public gx::GxGroup {
public:
    static constexpr int32_t kTileSize = 32;
    static constexpr uint32_t kLineColor = 0xFF000000;
    static constexpr double kLineThickness = 1;

protected:
    GX_MADE_BY_MAKE;
    // The engine is borrowed: it owns this layer.
    explicit WeaponDeployWindow(TDGameEngine* gameEngine) : _gameEngine(gameEngine) {}

public:
    void postConstruct();
    void destroy() override;

    // Chooses a kind, or un-chooses it when it is the chosen one.
    void onClickWeapon(const std::string& weaponId);
    void onClickCell(int32_t cellX, int32_t cellY);
    void pause();
    void resume();
    void disable();
    void enable();

    const std::optional<std::string>& currentWeapon() const { return _currentWeapon; }
    const gx::Ref<gx::GxSprite>& grid() const { return _grid; }
    const gx::Ref<WeaponCursor>& weaponCursor() const { return _weaponCursor; }
    const gx::Ref<WeaponSelectWindow>& weaponSelectWindow() const { return _weaponSelectWindow; }
    const gx::Ref<WeaponDescribeWindow>& weaponDescribeWindow() const { return _weaponDescribeWindow; }
    // The blinking marks by cell (x + row * columns).
    const std::map<int32_t, gx::Ref<gx::GxSprite>>& cursors() const { return _cursors; }

private:
    gx::Ref<gx::GxSprite> _grid;
    gx::Ref<WeaponCursor> _weaponCursor;
    gx::Ref<WeaponSelectWindow> _weaponSelectWindow;
    gx::Ref<WeaponDescribeWindow> _weaponDescribeWindow;
    std::map<int32_t, gx::Ref<gx::GxSprite>> _cursors;

    TDGameEngine* _gameEngine;
    std::optional<std::string> _currentWeapon;
};

} // namespace game
