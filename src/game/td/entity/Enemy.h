#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/td/entity/Combat.h"
#include "gx/GxSprite.h"
#include "gx/addons/effects/GxTrail.h"
#include "gx/group/GxGroup.h"
#include "gx/ui/GxBar.h"
#include "gx/util/GxPath.h"
#include "gx/util/GxTimer.h"

namespace game {

class EnemyGroup;
class TDGameEngine;
class Weapon;
class WeaponGroup;

// One Santa: enters above the field, walks its route down (or falls straight
// down its column), faces where it goes, fires at the first weapon in reach
// and loses the stage when it comes near the bottom edge alive.
class Enemy final : public gx::GxGroup {
public:
    static constexpr double kBulletSpeed = 300;
    // Every enemy of the run takes the next number; reset only with the
    // game's globals (GameReset::newRun).
    static inline int32_t counter = 0;

protected:
    GX_MADE_BY_MAKE;
    // (x, y): the top-left corner of the spawn cell, in pixels.
    Enemy(int32_t x, int32_t y, std::string kind, TDGameEngine* engine);

public:
    void postConstruct();
    void destroy() override;
    void update() override;

    virtual void hit(int32_t damage);
    bool isEnableTarget() const;
    int32_t getX() const;
    int32_t getY() const;
    int32_t getCollision() const { return _collision; }
    const gx::Ref<gx::GxSprite>& getSprite() const { return _sprite; }
    bool isAlive() const;
    // The direction of movement in degrees, 0 right, 90 down the screen.
    double getDegree() const;
    // The direction animation for a direction of movement.
    static std::string getDirection(double degree);
    int32_t getId() const { return _id; }

    const std::string& getKind() const { return _kind; }
    int32_t getPower() const { return _power; }
    int32_t getRange() const { return _range; }
    uint32_t getBulletColor() const { return _bulletColor; }
    const gx::Ref<gx::GxBar>& getBar() const { return _bar; }
    const gx::Ref<gx::GxPath>& getPath() const { return _path; }
    gx::Ref<Weapon> getTarget() const { return _target.lock(); }
    size_t bulletsInFlight() const { return _bullets.size(); }

protected:
    void fire();
    void onArrive(const gx::GxSprite* bullet);

    TDGameEngine* _engine;
    gx::WeakRef<EnemyGroup> _enemyGroup;
    gx::WeakRef<WeaponGroup> _weaponGroup;
    gx::WeakRef<gx::GxGroup> _hudLayer;
    gx::Ref<gx::GxSprite> _sprite;
    gx::Ref<gx::GxBar> _bar;
    gx::Ref<gx::GxPath> _path;
    int32_t _collision = 0;
    int32_t _power = 0;
    int32_t _frequency = 0;
    int32_t _range = 0;
    bool _bAnimation = false;
    // Weak: the target lives in its own group; no cycle between the two.
    gx::WeakRef<Weapon> _target;
    gx::Ref<gx::GxTimer> _timer;
    int32_t _id = 0;
    uint32_t _bulletColor = 0;
    int32_t _x0, _y0;
    std::string _kind;
    std::vector<Bullet> _bullets;
};

} // namespace game
