/*
 * Fills a fixed panel with the chosen weapon kind's stats from Weapons, or shows a prompt when
 * nothing is chosen. The stat labels sit in one inner group, so one visibility switch swaps them
 * against the prompt. updateWeaponDescribe makes that switch, and postConstruct calls it once with
 * no kind, so the panel starts on the prompt.
 */
#include "game/td/system/WeaponDescribeWindow.h"

#include "game/td/entity/Weapons.h"
#include "gx/util/GxPoint.h"

namespace game {

namespace {

// Every label gets the same font, white text, a one-pixel dark shadow border and a zero scroll
// factor. Only position, width, size, alignment and starting text vary.
gx::Ref<gx::GxText> label(double x, double y, double width, int size, const std::string& align,
                          const std::string& text = "") {
    auto t = gx::make<gx::GxText>(x, y, width, text);
    t->setFormat(std::string("font_default"), size, 0xFFFFFFFF, align, gx::GxText::BORDER_SHADOW, 0xFF222222);
    t->set_borderSize(1);
    t->set_borderQuality(1);
    t->scrollFactor->set(0, 0);
    return t;
}

} // namespace

void WeaponDescribeWindow::postConstruct() {
    gx::GxGroup::postConstruct();
    _background = gx::make<gx::GxSprite>(410, 210);
    _background->makeGraphic(220, 120, 0xAA000011);
    _background->scrollFactor->set(0, 0);
    auto frame = gx::make<gx::GxSprite>(410, 210, std::string("wdesc"));
    frame->scrollFactor->set(0, 0);

    _message = label(410, 258, 220, 16, "center", "↑兵器を選択しよう！↑");
    _weaponName = label(416, 216, 204, 14, "left");
    _weaponLabel1 = label(416, 236, 204, 14, "left");
    _weaponLabel2 = label(516, 236, 204, 14, "left");
    _weaponDesc = label(416, 278, 204, 10, "left");
    _uigroup = gx::make<gx::GxGroup>();
    _uigroup->add(_weaponName);
    _uigroup->add(_weaponLabel1);
    _uigroup->add(_weaponLabel2);
    _uigroup->add(_weaponDesc);

    add(_background);
    add(frame);
    add(_message);
    add(_uigroup);
    // This call must come after all labels exist, because it writes to both the group and the
    // prompt.
    updateWeaponDescribe(std::nullopt);
}

void WeaponDescribeWindow::updateWeaponDescribe(const std::optional<std::string>& weaponId) {
    if (!weaponId) {
        _uigroup->set_visible(false);
        _message->set_visible(true);
        return;
    }
    // Labels 1 and 2 each hold two lines and stand side by side, 100 pixels apart.
    const auto& w = Weapons::get(*weaponId);
    _uigroup->set_visible(true);
    _message->set_visible(false);
    _weaponName->set_text("★ " + w.name);
    _weaponLabel1->set_text(" コスト: " + std::to_string(w.cost) + "\n 耐久力: " + std::to_string(w.health));
    _weaponLabel2->set_text(" 攻撃力: " + std::to_string(w.power) + "\n 効果範囲: " + getRange(w.range));
    _weaponDesc->set_text(w.description);
}

// Worked example: 0 and 80 fall in the first bracket, and 81 and 112 in the second. 113 falls in
// the last, and so does any negative range, since it matches neither test.
std::string WeaponDescribeWindow::getRange(int32_t range) {
    if (range >= 0 && range <= 80) return "小";
    if (range >= 81 && range <= 112) return "中";
    return "大";
}

void WeaponDescribeWindow::destroy() {
    gx::GxGroup::destroy();
    _background = nullptr;
    _uigroup = nullptr;
    _weaponName = _weaponLabel1 = _weaponLabel2 = _weaponDesc = _message = nullptr;
}

} // namespace game
