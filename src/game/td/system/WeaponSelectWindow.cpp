/*
 * Builds the weapon picker: a grey backdrop and a frame at the panel's corner, then one 32-by-32
 * button per entry of the fixed place table, showing that kind's thumbnail. A button click calls
 * the select callback with its kind's id, but only while the panel is active. destroy drops the
 * buttons and the callback.
 */
#include "game/td/system/WeaponSelectWindow.h"

#include "game/td/entity/Weapons.h"
#include "gx/GxSprite.h"
#include "gx/util/GxPoint.h"

namespace game {

// Five kinds sit on the first row and two on the second, 32 pixels apart to match the button size.
const std::array<WeaponSelectWindow::Place, 7>& WeaponSelectWindow::places() {
    static const std::array<Place, 7> list = {{{"A", 424, 98},
                                                {"A2", 456, 98},
                                                {"B", 488, 98},
                                                {"C", 520, 98},
                                                {"C2", 552, 98},
                                                {"aid", 424, 130},
                                                {"tech", 456, 130}}};
    return list;
}

void WeaponSelectWindow::postConstruct() {
    gx::GxGroup::postConstruct();
    auto backdrop = gx::make<gx::GxSprite>(kLeft, kTop);
    backdrop->makeGraphic(kWidth, 130, 0xFF808080);
    backdrop->scrollFactor->set(0, 0);
    add(backdrop);
    auto frame = gx::make<gx::GxSprite>(kLeft, kTop, std::string("wselector"));
    frame->scrollFactor->set(0, 0);
    add(frame);

    for (const auto& p : places()) {
        // The id is copied into a string so each lambda owns its own id.
        std::string id = p.id;
        _buttons[id] = gx::make<FlatSpriteButton>(p.x, p.y, 32, 32, Weapons::getThumb(id),
                                                  gx::weakBind(this, [id](const gx::Ref<WeaponSelectWindow>& me) {
                                                      // Buttons of an inactive panel are not updated, so they cannot
                                                      // be clicked; the check covers a click reported in the same step.
                                                      if (me->active() && me->_onSelect) me->_onSelect(id);
                                                  }));
    }
    // Buttons are added in the map's sorted id order, not in table order.
    for (auto& [id, button] : _buttons) add(button);
}

void WeaponSelectWindow::destroy() {
    gx::GxGroup::destroy();
    _buttons.clear();
    _onSelect = nullptr;
}

} // namespace game
