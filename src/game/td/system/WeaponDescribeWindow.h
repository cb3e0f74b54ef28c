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
class WeaponDescribeWindow : public gx::GxGroup {
protected:
    GX_MADE_BY_MAKE;
    WeaponDescribeWindow() = default;

public:
    void postConstruct();
    void destroy() override;

    void updateWeaponDescribe(const std::optional<std::string>& weaponId);
    // A range in pixels as a word: up to 80 "小", up to 112 "中", else "大".
    static std::string getRange(int32_t range);

    gx::Ref<gx::GxSprite> _background;
    gx::Ref<gx::GxGroup> _uigroup;
    gx::Ref<gx::GxText> _weaponName;
    gx::Ref<gx::GxText> _weaponLabel1;
    gx::Ref<gx::GxText> _weaponLabel2;
    gx::Ref<gx::GxText> _weaponDesc;
    gx::Ref<gx::GxText> _message;
};

} // namespace game
