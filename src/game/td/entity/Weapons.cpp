/*
 * Holds the fixed table of weapon kinds, built on first use in a function-local static, and
 * answers lookups by id through get, which throws gx::Error naming an unknown id. Guns get a
 * collision of 20, are targetable and share a four-way animation. Vehicles get health 10000, no
 * power or frequency, range 48 and no animation.
 */
#include "game/td/entity/Weapons.h"

#include "gx/GxError.h"

namespace game {

namespace {

// One frame per facing: 0 front, 1 left, 2 right, 3 back.
Weapons::Animation fourWays() { return {{0}, {1}, {2}, {3}}; }

Weapons::Perform gun(std::string name, std::string id, std::string description, int32_t cost, int32_t health,
                     int32_t power, int32_t frequency, int32_t range) {
    // Image keys come from the id: for "B", thumb "weapon_B_thumb" and source "weapon_B".
    return {std::move(name), "weapon_" + id + "_thumb", "weapon_" + id, std::move(description), cost, health, power,
            frequency, range, 20, true, fourWays()};
}

Weapons::Perform vehicle(std::string name, std::string id, std::string description, int32_t cost) {
    // Vehicles are never targetable, so placing one leaves the group's targetable count unchanged.
    return {std::move(name), "weapon_" + id + "_thumb", "weapon_" + id, std::move(description), cost, 10000, 0, 0,
            48, 20, false, std::nullopt};
}

} // namespace

const std::map<std::string, Weapons::Perform>& Weapons::_weaponPerforms() {
    static const std::map<std::string, Perform> table = {
        {"A", gun("弐式大", "A", "指令所からの操作で無人照準してくれている\nどこかの倉庫のデッドストック品", 400, 1000, 100,
                  400, 80)},
        {"A2", gun("弐式大ロ砲弾", "A2",
                   "超絶な威力を誇る血塗られた大砲\n威力と精密さゆえ一度しか発射できない\n高い耐久性は防壁としても優秀である",
                   1000, 3000, 3000, 1, 112)},
        {"B", gun("NJ型地対空迎撃ミサイル", "B", "防衛攻撃に使用する攻撃兵器\nガトリング砲より攻撃範囲が広い", 1200, 400,
                  400, 900, 144)},
        {"C", gun("JA1型対空機関砲", "C", "上空を飛翔する敵サンタを迎撃するガトリング砲", 800, 1000, 60, 150, 112)},
        {"C2", gun("JA1型対空機関砲改", "C2", "JA1型より発射数が増加している\n冬季迷彩仕様", 1800, 1000, 60, 100, 112)},
        {"aid", vehicle("救援車両", "aid", "周辺にある大砲の耐久力が上昇する", 2200)},
        {"tech", vehicle("補給車両", "tech", "周辺にある大砲の威力が上昇する", 2500)},
    };
    return table;
}

const std::vector<std::string>& Weapons::ids() {
    // Kept as its own list because iterating the map yields keys in comparison order, not a chosen
    // one.
    static const std::vector<std::string> list = {"A", "A2", "B", "C", "C2", "aid", "tech"};
    return list;
}

bool Weapons::exists(const std::string& id) { return _weaponPerforms().count(id) != 0; }

const Weapons::Perform& Weapons::get(const std::string& id) {
    auto it = _weaponPerforms().find(id);
    if (it == _weaponPerforms().end()) throw gx::Error("no weapon kind \"" + id + "\"");
    return it->second;
}

const Weapons::Animation* Weapons::getAnimation(const std::string& id) {
    const auto& p = get(id);
    // Points into the static table, so the pointer stays valid for the rest of the program.
    return p.animation ? &*p.animation : nullptr;
}

} // namespace game
