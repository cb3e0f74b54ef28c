#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "gx/GxSprite.h"
#include "gx/group/GxGroup.h"
#include "gx/tweens/GxTween.h"

namespace game {

// The cell under the pointer: a pulsing blue square, the chosen kind's
// picture and, over a cell that takes a weapon, its attack-range circle.
// A release of the left button over the field reports the cell.
class WeaponCursor final : public gx::GxGroup {
public:
    static constexpr uint32_t kFillColor = 0x440000EE;

protected:
    GX_MADE_BY_MAKE;
    explicit WeaponCursor(std::function<void(int32_t, int32_t)> onClickCell) : _onClickCell(std::move(onClickCell)) {}

public:
    void postConstruct();
    void update() override;
    void destroy() override;

    // The column and row under the pointer, or -1 off the field.
    int32_t getCellCursorX() const;
    int32_t getCellCursorY() const;
    // Shows a kind's picture and range, or hides both for none.
    void setWeapon(const std::optional<std::string>& weaponId);
    void pause();
    void resume();
    void disable();
    void enable();
    const gx::Ref<gx::GxSprite>& cellFiller() const { return _cellFiller; }
    const gx::Ref<gx::GxSprite>& attackRange() const { return _attackRange; }
    const gx::Ref<gx::GxSprite>& weapon() const { return _weapon; }

private:
    gx::Ref<gx::GxSprite> _cellFiller;
    gx::Ref<gx::GxSprite> _attackRange;
    gx::Ref<gx::GxSprite> _weapon;

    std::function<void(int32_t, int32_t)> _onClickCell;
    gx::Ref<gx::GxTween> _pulse;
};

} // namespace game
