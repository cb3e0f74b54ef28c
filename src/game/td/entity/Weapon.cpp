/*
 * A weapon standing on a cell. postConstruct reads the kind from Weapons and places the sprite at
 * the cell's corner, with optional four-way animation. For the "aid" and "tech" kinds it adds a
 * pulsing area on the effect layer, marks the level's cell and leaves the sprite not alive. Other
 * kinds keep a weak enemy target found through the enemy group and fire timed bullets at it, which
 * resolve in onArrive. enableExtendedSkill reads the cell's boost marks, which double outgoing
 * damage and halve incoming damage.
 */
#include "game/td/entity/Weapon.h"

#include <cmath>

#include "game/Reg.h"
#include "game/td/entity/Combat.h"
#include "game/td/entity/Enemy.h"
#include "game/td/entity/EnemyGroup.h"
#include "game/td/entity/WeaponGroup.h"
#include "game/td/entity/Weapons.h"
#include "game/td/system/TDGameEngine.h"
#include "game/td/system/TDLevel.h"
#include "gx/animation/GxAnimationController.h"
#include "gx/tweens/GxEase.h"
#include "gx/tweens/GxTween.h"
#include "gx/tweens/misc/VarTween.h"

namespace game {

Weapon::Weapon(int32_t cellX, int32_t cellY, std::string weaponId, TDGameEngine* engine)
    : _cellX(cellX), _cellY(cellY), _weaponId(std::move(weaponId)), _engine(engine) {}

void Weapon::postConstruct() {
    gx::GxGroup::postConstruct();
    const auto& kind = Weapons::get(_weaponId);
    _id = counter++;
    if (_engine) {
        _enemyGroup = _engine->getEnemyGroup();
        _weaponGroup = _engine->getWeaponGroup();
        _hudLayer = _engine->getHUDLayer();
    }
    _bAnimation = kind.animation.has_value();
    _attackable = true;
    // Cell (3, 5) puts the sprite at (96, 160); _x, _y below are set only here, to the centre
    // (112, 176).
    const double px = _cellX * 32, py = _cellY * 32;
    _sprite = gx::make<gx::GxSprite>(px, py);
    if (_bAnimation) {
        _sprite->loadGraphic(kind.source, true, 32, 32);
        const auto& a = *kind.animation;
        _sprite->animation->add("front", a.front, 30, false);
        _sprite->animation->add("left", a.left, 30, false);
        _sprite->animation->add("right", a.right, 30, false);
        _sprite->animation->add("back", a.back, 30, false);
        _sprite->animation->play(std::string("front"));
    } else {
        _sprite->loadGraphic(kind.source);
    }
    add(_sprite);

    // The support vehicles: a pulsing square over the 3 x 3 cells they mark.
    // They take no part in the fight themselves.
    if (_weaponId == "aid" || _weaponId == "tech") {
        const uint32_t color = _weaponId == "aid" ? 0x88FFC0CBu : 0x88228B22u;
        // A 96 px square starting one cell up and left, so it covers the 3 x 3 cells around the
        // weapon.
        _area = gx::make<gx::GxSprite>(px - 32, py - 32);
        _area->makeGraphic(96, 96, color, true);
        gx::TweenOptions o;
        o.type = gx::GxTween::PINGPONG;
        o.ease = &gx::GxEase::sineIn;
        platform::Dynamic to = platform::Dynamic::object();
        to.set("alpha", 0.5);
        // Alpha ping-pongs toward 0.5 over 1 s.
        gx::GxTween::tween(_area, to, 1.0, o);
        if (_engine && _engine->getEffectLayer()) _engine->getEffectLayer()->add(_area);
        // Not alive means update returns at once and hit ignores damage, so these kinds never
        // target or take hits.
        _sprite->set_alive(false);
        if (Reg::level) {
            if (_weaponId == "aid") Reg::level->setExtendedDefense(_cellX, _cellY);
            else Reg::level->setExtendedPower(_cellX, _cellY);
        }
    }

    _sprite->health = kind.health;
    _power = kind.power;
    _range = kind.range;
    _collision = kind.collision;
    _x = static_cast<int32_t>(_sprite->x + 16);
    _y = static_cast<int32_t>(_sprite->y + 16);
    _target.reset();
    _timer = gx::GxTimer::create(kind.frequency * 0.001, nullptr, 1);

    // Only targetable kinds with an engine get a health bar; hit checks _bar before removing it.
    if (kind.targetable && _engine) {
        _bar = gx::make<gx::GxBar>(_sprite->x + 6, _sprite->y - 8, gx::GxBar::FILL_LEFT_TO_RIGHT, 32, 4, _sprite,
                                   "health", 0, kind.health, true);
        if (auto hud = _hudLayer.lock()) hud->add(_bar);
    }
}

bool Weapon::isAlive() const { return _sprite && _sprite->alive(); }

bool Weapon::isEnableTarget() const {
    const auto target = _target.lock();
    if (!target || !target->isAlive()) return false;
    const int64_t dx = target->getX() - _x, dy = target->getY() - _y;
    const int64_t reach = _range + target->getCollision();
    return dx * dx + dy * dy <= reach * reach;
}

std::string Weapon::getDirection(int32_t x, int32_t y) const {
    // Angle from the target to the weapon: a target straight below (larger y) gives -90, "back";
    // straight above gives 90, "front"; to the right gives 180, "right"; to the left gives 0,
    // "left".
    const double a = std::atan2(static_cast<double>(_y - y), static_cast<double>(_x - x)) * 180 / M_PI;
    if (a >= -135 && a <= -45) return "back";
    if (a > -45 && a <= 45) return "left";
    if (a > 45 && a <= 135) return "front";
    return "right";
}

void Weapon::enableExtendedSkill() {
    if (!Reg::level) return;
    // Read once per call; later changes to the level's marks are not seen until this runs again.
    _bExtendedDefense = Reg::level->getExtendedDefense(_cellX, _cellY);
    _bExtendedPower = Reg::level->getExtendedPower(_cellX, _cellY);
}

void Weapon::update() {
    gx::GxGroup::update();
    if (!isAlive()) return;
    if (_target.expired()) {
        // As in Enemy, a target found now is first fired at on a later update.
        if (auto enemies = _enemyGroup.lock()) _target = enemies->search(getX(), getY(), _range);
        return;
    }
    if (!isEnableTarget()) {
        _target.reset();
        return;
    }
    if (_timer && _timer->finished && _attackable) fire();
}

namespace {
// A white 5 x 10 shell with a dark rim, one picture shared by every shot:
// plain white vanishes on the snow.
void bulletPicture(gx::GxSprite& sprite) {
    // The 7 x 12 canvas leaves a 1 px rim around the 5 x 10 white body; the two dark fills overlap
    // in a cross, so the four corner pixels stay clear.
    sprite.makeGraphic(7, 12, 0x00000000, false, std::string("weapon_bullet"));
    auto& bmp = *sprite.get_pixels();
    // Pixel (3, 6) lies inside the white body, so it is white only once this picture has been
    // filled.
    if (bmp.getPixel32(3, 6) == 0xFFFFFFFF) return;  // drawn by an earlier shot
    bmp.fillRect(platform::Rectangle(1, 0, 5, 12), 0xE0182440);
    bmp.fillRect(platform::Rectangle(0, 1, 7, 10), 0xE0182440);
    bmp.fillRect(platform::Rectangle(1, 1, 5, 10), 0xFFFFFFFF);
}
} // namespace

void Weapon::fire() {
    const auto target = _target.lock();
    _timer->reset();
    // "A2" clears _attackable on its first shot and nothing here sets it again, so update never
    // fires it a second time.
    if (_weaponId == "A2") _attackable = false;

    Bullet b;
    b.sprite = gx::make<gx::GxSprite>(getX(), getY());
    bulletPicture(*b.sprite);
    // Aims at the target's position at launch; whether it hits is decided on arrival.
    bullets::fly(b, getX(), getY(), target->getX(), target->getY(), kBulletSpeed, true,
                 gx::weakCallback(this, &Weapon::onArrive));
    b.targetId = target->getId();
    playBattleEffect("a_shoot");
    add(b.sprite);
    _bullets.push_back(std::move(b));
    // Animated kinds turn to face the target with each shot.
    if (_bAnimation) _sprite->animation->play(getDirection(target->getX(), target->getY()));
    recoilSprite(_sprite, 0.08);
}

void Weapon::onArrive(const gx::GxSprite* key) {
    auto b = bullets::take(_bullets, key);
    if (!b) return;
    // The weapon's target now decides, not the one the bullet left for.
    const auto target = _target.lock();
    if (target && target->getId() == b->targetId)
        target->hit(_bExtendedPower ? static_cast<int32_t>(_power * 2.0) : _power);
    bullets::discard(*this, *b);
}

void Weapon::hit(int32_t damage) {
    if (!isAlive()) return;
    // Truncates: damage 5 becomes 2, damage 1 becomes 0.
    if (_bExtendedDefense) damage = static_cast<int32_t>(damage * 0.5);
    _sprite->health -= damage;
    if (_sprite->health > 0) return;
    _sprite->set_alive(false);
    if (_bar)
        if (auto hud = _hudLayer.lock()) hud->remove(_bar);
    // Reported once: a later lethal hit stops at the isAlive check.
    if (auto group = _weaponGroup.lock()) group->killedWeapon();
    playBattleEffect("mikata_yarareta");
    shrinkAway(_sprite);
}

void Weapon::destroy() {
    bullets::cancelAll(_bullets);
    if (_timer) _timer->cancel();
    _timer = nullptr;
    dropHealthBar(_bar, _hudLayer);
    if (_area) {
        // The area was added to the effect layer rather than to this group, so it is removed from
        // there explicitly.
        if (_engine && _engine->getEffectLayer()) _engine->getEffectLayer()->remove(_area);
        _area->destroy();
    }
    _area = nullptr;
    _target.reset();
    _engine = nullptr;
    gx::GxGroup::destroy();
    _sprite = nullptr;
}

} // namespace game
