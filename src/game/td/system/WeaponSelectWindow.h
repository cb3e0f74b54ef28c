#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>

#include "game/common/ui/FlatSpriteButton.h"
#include "gx/group/GxGroup.h"

namespace game {

// The seven weapon kinds as picture buttons in the right column; a click
// reports the kind's id. The panel marks no choice itself: the description
// panel and the cursor show it.
class WeaponSelectWindow final : public gx::GxGroup {
public:
    static constexpr int kLeft = 410;
    static constexpr int kTop = 70;
    static constexpr int kWidth = 220;

protected:
    GX_MADE_BY_MAKE;
    explicit WeaponSelectWindow(std::function<void(const std::string&)> onSelect) : _onSelect(std::move(onSelect)) {}

public:
    void postConstruct();
    void destroy() override;

    // Where each kind's button stands, in the table's order.
    struct Place {
        const char* id;
        int x, y;
    };
    static const std::array<Place, 7>& places();
    const std::map<std::string, gx::Ref<FlatSpriteButton>>& buttons() const { return _buttons; }

private:
    std::map<std::string, gx::Ref<FlatSpriteButton>> _buttons;

    std::function<void(const std::string&)> _onSelect;
};

} // namespace game
