#include "game/td/entity/Weapon.h"

#include <cmath>

#include "game/Reg.h"
#include "game/td/entity/Enemy.h"
#include "game/td/entity/EnemyGroup.h"
#include "game/td/entity/WeaponGroup.h"
#include "game/td/entity/Weapons.h"
#include "game/td/system/TDGameEngine.h"
#include "gx/GxG.h"
#include "gx/animation/GxAnimationController.h"
#include "gx/system/frontEnds/SoundFrontEnd.h"
#include "gx/tweens/GxEase.h"
#include "gx/tweens/GxTween.h"
#include "gx/tweens/misc/NumTween.h"
#include "gx/tweens/misc/VarTween.h"

namespace game {

namespace {

void playEffect(const std::string& id) {
    if (gx::GxG::sound) gx::GxG::sound->play(id, Reg::getSEVolume());
}

// The sprite shrinks to `to` at once and grows back over `duration`.
void recoil(const gx::Ref<gx::GxSprite>& sprite, double to, double duration) {
    gx::WeakRef<gx::GxSprite> weak = sprite;
    gx::TweenOptions o;
    o.type = gx::GxTween::BACKWARD;
    o.ease = &gx::GxEase::sineIn;
    gx::GxTween::num(1, to, duration, o, [weak](double v) {
        if (auto s = weak.lock(); s && s->scale) s->scale->set(v, v);
    });
}

} // namespace

// Shared with Enemy: the dying picture shrinks away over two seconds and is
// then killed.
void shrinkAway(const gx::Ref<gx::GxSprite>& sprite) {
    gx::WeakRef<gx::GxSprite> weak = sprite;
    gx::TweenOptions o;
    o.type = gx::GxTween::ONESHOT;
    o.ease = &gx::GxEase::sineIn;
    o.complete = [weak](const gx::Ref<gx::GxTween>&) {
        if (auto s = weak.lock()) s->kill();
    };
    const double from = sprite->scale ? sprite->scale->x : 1;
    gx::GxTween::num(from, 0, 2.0, o, [weak](double v) {
        if (auto s = weak.lock(); s && s->scale) s->scale->set(v, v);
    });
}

void recoilSprite(const gx::Ref<gx::GxSprite>& sprite, double duration) { recoil(sprite, 0.8, duration); }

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
        _area = gx::make<gx::GxSprite>(px - 32, py - 32);
        _area->makeGraphic(96, 96, color, true);
        gx::TweenOptions o;
        o.type = gx::GxTween::PINGPONG;
        o.ease = &gx::GxEase::sineIn;
        platform::Dynamic to = platform::Dynamic::object();
        to.set("alpha", 0.5);
        gx::GxTween::tween(_area, to, 1.0, o);
        if (_engine && _engine->getEffectLayer()) _engine->getEffectLayer()->add(_area);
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
    _target = nullptr;
    _timer = gx::GxTimer::create(kind.frequency * 0.001, nullptr, 1);

    if (kind.targetable && _engine) {
        _bar = gx::make<gx::GxBar>(_sprite->x + 6, _sprite->y - 8, gx::GxBar::FILL_LEFT_TO_RIGHT, 32, 4, _sprite,
                                   "health", 0, kind.health, true);
        if (auto hud = _hudLayer.lock()) hud->add(_bar);
    }
}

bool Weapon::isAlive() const { return _sprite && _sprite->alive(); }

bool Weapon::isEnableTarget() const {
    if (!_target || !_target->isAlive()) return false;
    const int64_t dx = _target->getX() - _x, dy = _target->getY() - _y;
    const int64_t reach = _range + _target->getCollision();
    return dx * dx + dy * dy <= reach * reach;
}

std::string Weapon::getDirection(int32_t x, int32_t y) const {
    const double a = std::atan2(static_cast<double>(_y - y), static_cast<double>(_x - x)) * 180 / M_PI;
    if (a >= -135 && a <= -45) return "back";
    if (a > -45 && a <= 45) return "left";
    if (a > 45 && a <= 135) return "front";
    return "right";
}

void Weapon::enableExtendedSkill() {
    if (!Reg::level) return;
    _bExtendedDefense = Reg::level->getExtendedDefense(_cellX, _cellY);
    _bExtendedPower = Reg::level->getExtendedPower(_cellX, _cellY);
}

void Weapon::update() {
    gx::GxGroup::update();
    if (!isAlive()) return;
    if (!_target) {
        if (auto enemies = _enemyGroup.lock()) _target = enemies->search(getX(), getY(), _range);
        return;
    }
    if (!isEnableTarget()) {
        _target = nullptr;
        return;
    }
    if (_timer && _timer->finished && _attackable) fire();
}

void Weapon::fire() {
    _timer->reset();
    if (_weaponId == "A2") _attackable = false;

    Bullet b;
    b.sprite = gx::make<gx::GxSprite>(getX(), getY());
    b.sprite->makeGraphic(5, 10, 0xFFFFFFFF);
    auto nodes = std::make_shared<gx::GxPointList>();
    nodes->push_back(gx::GxPoint::get(getX(), getY()));
    nodes->push_back(gx::GxPoint::get(_target->getX(), _target->getY()));
    b.path = gx::GxPath::create(b.sprite, nodes, kBulletSpeed, gx::GxPath::FORWARD, true);
    b.targetId = _target->getId();
    playEffect("a_shoot");
    std::weak_ptr<gx::GxBasic> weak = weak_from_this();
    const gx::GxSprite* key = b.sprite.get();
    b.path->onComplete = [weak, key](const gx::Ref<gx::GxPath>&) {
        if (auto me = std::static_pointer_cast<Weapon>(weak.lock())) me->onArrive(key);
    };
    add(b.sprite);
    _bullets.push_back(std::move(b));
    if (_bAnimation) _sprite->animation->play(getDirection(_target->getX(), _target->getY()));
    recoil(_sprite, 0.8, 0.08);
}

void Weapon::onArrive(const gx::GxSprite* key) {
    for (size_t i = 0; i < _bullets.size(); ++i) {
        if (_bullets[i].sprite.get() != key) continue;
        Bullet b = std::move(_bullets[i]);
        _bullets.erase(_bullets.begin() + static_cast<std::ptrdiff_t>(i));
        // The weapon's target now decides, not the one the bullet left for.
        if (_target && _target->getId() == b.targetId)
            _target->hit(_bExtendedPower ? static_cast<int32_t>(_power * 2.0) : _power);
        remove(b.sprite);
        b.path->destroy();
        b.sprite->destroy();
        return;
    }
}

void Weapon::hit(int32_t damage) {
    if (!isAlive()) return;
    if (_bExtendedDefense) damage = static_cast<int32_t>(damage * 0.5);
    _sprite->health -= damage;
    if (_sprite->health > 0) return;
    _sprite->set_alive(false);
    if (_bar)
        if (auto hud = _hudLayer.lock()) hud->remove(_bar);
    if (auto group = _weaponGroup.lock()) group->killedWeapon();
    playEffect("mikata_yarareta");
    shrinkAway(_sprite);
}

void Weapon::destroy() {
    for (auto& b : _bullets) {
        if (b.path) {
            b.path->cancel();
            b.path->destroy();
        }
    }
    _bullets.clear();
    if (_timer) _timer->cancel();
    _timer = nullptr;
    if (_bar) {
        if (auto hud = _hudLayer.lock()) hud->remove(_bar);
        _bar->destroy();
    }
    _bar = nullptr;
    if (_area) {
        if (_engine && _engine->getEffectLayer()) _engine->getEffectLayer()->remove(_area);
        _area->destroy();
    }
    _area = nullptr;
    _target = nullptr;
    _engine = nullptr;
    gx::GxGroup::destroy();
    _sprite = nullptr;
}

} // namespace game
