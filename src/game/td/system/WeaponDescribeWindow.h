#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "gx/GxSprite.h"
#include "gx/group/GxGroup.h"
#include "gx/text/GxText.h"

namespace game {

// The chosen kind's name, cost, durability, power, range class and
// description, or a prompt while no kind is chosen.
class WeaponDescribeWindow final : public gx::GxGroup {
protected:
    GX_MADE_BY_MAKE;
    WeaponDescribeWindow() = default;

public:
    void postConstruct();
    void destroy() override;

    void updateWeaponDescribe(const std::optional<std::string>& weaponId);
    // A range in pixels as a word: up to 80 "小", up to 112 "中", else "大".
    static std::string getRange(int32_t range);
    const gx::Ref<gx::GxGroup>& uigroup() const { return _uigroup; }
    const gx::Ref<gx::GxText>& weaponName() const { return _weaponName; }
    const gx::Ref<gx::GxText>& weaponLabel1() const { return _weaponLabel1; }
    const gx::Ref<gx::GxText>& weaponLabel2() const { return _weaponLabel2; }
    const gx::Ref<gx::GxText>& weaponDesc() const { return _weaponDesc; }
    // The prompt shown while no kind is chosen.
    const gx::Ref<gx::GxText>& message() const { return _message; }

private:
    gx::Ref<gx::GxSprite> _background;
    gx::Ref<gx::GxGroup> _uigroup;
    gx::Ref<gx::GxText> _weaponName;
    gx::Ref<gx::GxText> _weaponLabel1;
    gx::Ref<gx::GxText> _weaponLabel2;
    gx::Ref<gx::GxText> _weaponDesc;
    gx::Ref<gx::GxText> _message;
};

} // namespace game
