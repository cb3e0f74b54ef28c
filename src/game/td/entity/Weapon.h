#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/td/entity/Combat.h"
#include "gx/GxSprite.h"
#include "gx/group/GxGroup.h"
#include "gx/ui/GxBar.h"
#include "gx/util/GxPath.h"
#include "gx/util/GxTimer.h"

namespace game {

class Enemy;
class EnemyGroup;
class TDGameEngine;
class WeaponGroup;

// One weapon placed on a cell: its picture, facing up the field, with the
// four direction animations of the animated kinds. In battle it aims at the
// first enemy in reach, turns to it and fires timed shots; the support
// vehicles ("aid", "tech") never fire and only mark the cells around them.
class Weapon final : public gx::GxGroup {
public:
    static constexpr double kBulletSpeed = 1000;
    // Every weapon of the run takes the next number; reset only with the
    // game's globals (GameReset::newRun).
    static inline int32_t counter = 0;

protected:
    GX_MADE_BY_MAKE;
    // Without an engine the weapon only stands on its cell (no bar, no
    // targets).
    Weapon(int32_t cellX, int32_t cellY, std::string weaponId, TDGameEngine* engine = nullptr);

public:
    void postConstruct();
    void destroy() override;
    void update() override;

    const std::string& getWeaponId() const { return _weaponId; }
    int32_t getCellX() const { return _cellX; }
    int32_t getCellY() const { return _cellY; }
    // The centre of the weapon's cell.
    int32_t getX() const { return _x; }
    int32_t getY() const { return _y; }
    int32_t getRange() const { return _range; }
    int32_t getCollision() const { return _collision; }
    int32_t getPower() const { return _power; }
    int32_t getId() const { return _id; }
    const gx::Ref<gx::GxSprite>& getSprite() const { return _sprite; }
    const gx::Ref<gx::GxBar>& getBar() const { return _bar; }
    const gx::Ref<gx::GxSprite>& getArea() const { return _area; }
    gx::Ref<Enemy> getTarget() const { return _target.lock(); }
    bool isAttackable() const { return _attackable; }
    bool hasExtendedDefense() const { return _bExtendedDefense; }
    bool hasExtendedPower() const { return _bExtendedPower; }
    size_t bulletsInFlight() const { return _bullets.size(); }

    // Damage from an enemy's shot; halved (truncated) under the defence boost.
    virtual void hit(int32_t damage);
    bool isEnableTarget() const;
    // "front", "left", "right" or "back": the picture facing (x, y).
    std::string getDirection(int32_t x, int32_t y) const;
    bool isAlive() const;
    // Reads the boost marks of the weapon's cell (once, as the battle starts).
    void enableExtendedSkill();

protected:
    void fire();
    void onArrive(const gx::GxSprite* bullet);

    gx::WeakRef<EnemyGroup> _enemyGroup;
    gx::WeakRef<WeaponGroup> _weaponGroup;
    gx::WeakRef<gx::GxGroup> _hudLayer;
    bool _bExtendedDefense = false;
    bool _bExtendedPower = false;
    gx::Ref<gx::GxSprite> _sprite;
    gx::Ref<gx::GxBar> _bar;
    gx::Ref<gx::GxSprite> _area;
    int32_t _collision = 0;
    int32_t _x = 0, _y = 0;
    int32_t _power = 0;
    int32_t _range = 0;
    bool _bAnimation = false;
    // Weak: the target lives in its own group; no cycle between the two.
    gx::WeakRef<Enemy> _target;
    gx::Ref<gx::GxTimer> _timer;
    int32_t _cellX, _cellY;
    bool _attackable = true;
    std::string _weaponId;
    int32_t _id = 0;
    TDGameEngine* _engine;
    std::vector<Bullet> _bullets;
};

} // namespace game
