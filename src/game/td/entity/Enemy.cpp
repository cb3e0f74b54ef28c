/*
 * An enemy on the field. postConstruct reads the kind's stats from Enemies and builds the sprite
 * with eight direction animations. It then sets the sprite either falling straight down or
 * following a path the level finds from the spawn cell, and adds a fire timer and a health bar on
 * the HUD layer. Each update keeps the bar over the sprite, ends the game if the living enemy
 * nears the bottom, and turns it toward its motion. It then looks up a weapon target through the
 * weapon group and fires when the timer has run out. Bullets stay in _bullets until onArrive takes
 * them or destroy cancels them.
 */
#include "game/td/entity/Enemy.h"

#include <algorithm>
#include <cmath>

#include "game/Reg.h"
#include "game/td/entity/Combat.h"
#include "game/td/entity/Enemies.h"
#include "game/td/entity/EnemyGroup.h"
#include "game/td/entity/Weapon.h"
#include "game/td/entity/WeaponGroup.h"
#include "game/td/system/TDGameEngine.h"
#include "game/td/system/TDLevel.h"
#include "gx/animation/GxAnimationController.h"

namespace game {

// Only stores the spawn corner and kind; nothing is usable until postConstruct runs, and that
// needs a shared owner because it calls weak_from_this.
Enemy::Enemy(int32_t x, int32_t y, std::string kind, TDGameEngine* engine)
    : _engine(engine), _x0(x), _y0(y), _kind(std::move(kind)) {}

void Enemy::postConstruct() {
    gx::GxGroup::postConstruct();
    const auto& k = Enemies::get(_kind);
    _id = counter++;
    if (_engine) {
        _weaponGroup = _engine->getWeaponGroup();
        _enemyGroup = _engine->getEnemyGroup();
    }
    _bAnimation = true;
    // Keeps the kind's low 24 colour bits and forces the top byte to 0x99: 0xFF123456 becomes
    // 0x99123456.
    _bulletColor = (k.color & 0xFFFFFFu) | 0x99000000u;

    _sprite = gx::make<gx::GxSprite>(_x0, _y0);
    _sprite->loadGraphic(k.source, true, k.width, k.height);
    const auto& a = k.animation;
    _sprite->animation->add("up", a.up, 3, false);
    _sprite->animation->add("upright", a.upright, 3, false);
    _sprite->animation->add("upleft", a.upleft, 3, false);
    _sprite->animation->add("right", a.right, 3, false);
    _sprite->animation->add("left", a.left, 3, false);
    _sprite->animation->add("downright", a.downright, 3, false);
    _sprite->animation->add("downleft", a.downleft, 3, false);
    _sprite->animation->add("down", a.down, 3, false);
    add(_sprite);

    _sprite->health = k.health;
    _power = k.power;
    _frequency = k.frequency;
    _range = k.range;
    _collision = k.collision;

    if (k.falling) {
        _sprite->velocity->y = k.velocity;
    } else if (Reg::level) {
        const int32_t column = _x0 / 32;
        // Rows above the field (negative y) clamp to row 0: y0 = -96 gives -3.0, then -3, then row
        // 0.
        const int32_t row = std::max(0, static_cast<int32_t>(_y0 / 32.0));
        auto nodes = std::make_shared<gx::GxPointList>(Reg::level->findPath(column, row, column, false));
        _path = gx::GxPath::create(_sprite, nodes, k.velocity, gx::GxPath::FORWARD, false);
        // Captured weakly so the path's callback neither keeps the enemy alive nor acts on one
        // that is gone; lock then yields null and the callback returns.
        std::weak_ptr<gx::GxBasic> weak = weak_from_this();
        _path->onComplete = [weak](const gx::Ref<gx::GxPath>&) {
            // At the end of its route the enemy stays, unseen.
            auto me = std::static_pointer_cast<Enemy>(weak.lock());
            if (!me || !me->_sprite) return;
            me->_sprite->set_visible(false);
            if (me->_bar) me->_bar->set_visible(false);
        };
    }

    // Frequency is in milliseconds: 1500 becomes a 1.5 s timer with no callback; update polls
    // finished instead.
    _timer = gx::GxTimer::create(k.frequency * 0.001, nullptr, 1);
    if (_engine) _hudLayer = _engine->getHUDLayer();
    _bar = gx::make<gx::GxBar>(_sprite->x + 6, _sprite->y - 16, gx::GxBar::FILL_LEFT_TO_RIGHT, 32, 4, _sprite,
                               "health", 0, k.health, true);
    if (auto hud = _hudLayer.lock()) hud->add(_bar);
}

int32_t Enemy::getX() const { return static_cast<int32_t>(_sprite->x + 16); }
int32_t Enemy::getY() const { return static_cast<int32_t>(_sprite->y + _sprite->get_height() * 0.5); }
bool Enemy::isAlive() const { return _sprite && _sprite->alive(); }

double Enemy::getDegree() const {
    return std::atan2(_sprite->velocity->y, _sprite->velocity->x) * 180 / M_PI;
}

// Bands of about 45 degrees: 30 gives "upleft", -90 gives "down", and anything past ±158 (or NaN,
// which fails every test) falls through to "right".
std::string Enemy::getDirection(double d) {
    if (d >= -158 && d <= -113) return "downright";
    if (d > -113 && d <= -68) return "down";
    if (d > -68 && d <= -23) return "downleft";
    if (d > -23 && d <= 23) return "left";
    if (d > 23 && d <= 68) return "upleft";
    if (d > 68 && d <= 113) return "up";
    if (d > 113 && d <= 158) return "upright";
    return "right";
}

bool Enemy::isEnableTarget() const {
    const auto target = _target.lock();
    if (!target || !target->isAlive()) return false;
    const int64_t dx = target->getX() - getX(), dy = target->getY() - getY();
    // Range 100 against collision 16 reaches 116: dx 90, dy 60 gives 11700 <= 13456, so still in
    // reach; 64-bit math keeps the squares from overflowing.
    const int64_t reach = _range + target->getCollision();
    return dx * dx + dy * dy <= reach * reach;
}

void Enemy::update() {
    gx::GxGroup::update();
    if (!_sprite) return;
    if (_bar) {
        _bar->set_x(_sprite->x + 6);
        _bar->set_y(_sprite->y - 16);
    }
    if (!isAlive()) return;
    // A living enemy lower than 64 px above the level's full height ends the game, and setGameOver
    // is called again on every frame while that holds.
    if (Reg::level && _sprite->y > Reg::level->getFullHeight() - 64 && _engine) _engine->setGameOver();
    if (_bAnimation) {
        auto& anim = _sprite->animation;
        // The facing is chosen again only when no animation has played yet or the current one has
        // ended, so a change of direction waits for the running animation.
        if (!anim->get_curAnim() || anim->get_finished()) {
            const double d = getDegree();
            _sprite->set_angle(d - 90);
            anim->play(getDirection(d));
        }
    }
    if (_target.expired()) {
        // Searching takes the whole update: a target found now is first fired at on a later frame.
        if (auto weapons = _weaponGroup.lock()) _target = weapons->search(getX(), getY(), _range);
        return;
    }
    if (!isEnableTarget()) {
        // Dropping the target makes the next update search again.
        _target.reset();
        return;
    }
    if (_timer && _timer->finished) fire();
}

void Enemy::fire() {
    const auto target = _target.lock();
    _timer->reset();
    Bullet b;
    b.sprite = gx::make<gx::GxSprite>(getX(), getY());
    b.sprite->makeGraphic(16, 16, _bulletColor);
    b.sprite->angularVelocity = 90;
    b.sprite->angularAcceleration = 720;
    b.trail = gx::make<gx::GxTrail>(b.sprite);
    bullets::fly(b, getX(), getY(), target->getX(), target->getY(), kBulletSpeed, false,
                 gx::weakCallback(this, &Enemy::onArrive));
    // Remembers which weapon was aimed at; onArrive only deals damage if the enemy's current
    // target still has this id.
    b.targetId = target->getId();
    playBattleEffect("teki_shoot");
    add(b.sprite);
    add(b.trail);
    _bullets.push_back(std::move(b));
    recoilSprite(_sprite, 0.16);
}

void Enemy::onArrive(const gx::GxSprite* key) {
    auto b = bullets::take(_bullets, key);
    // No bullet for this key (already taken or cancelled) means nothing to do.
    if (!b) return;
    const auto target = _target.lock();
    if (target && target->getId() == b->targetId) target->hit(_power);
    bullets::discard(*this, *b);
}

void Enemy::hit(int32_t damage) {
    if (!isAlive()) return;
    _sprite->health -= damage;
    // Health at or below zero kills exactly once, since later hits stop at the isAlive check.
    if (_sprite->health > 0) return;
    _sprite->set_alive(false);
    if (auto hud = _hudLayer.lock()) hud->remove(_bar);
    if (auto group = _enemyGroup.lock()) group->killedEnemy();
    playBattleEffect("teki_yarareta");
    shrinkAway(_sprite);
}

void Enemy::destroy() {
    bullets::cancelAll(_bullets);
    if (_path) {
        _path->cancel();
        _path->destroy();
    }
    _path = nullptr;
    if (_timer) _timer->cancel();
    _timer = nullptr;
    dropHealthBar(_bar, _hudLayer);
    _target.reset();
    _engine = nullptr;
    // _sprite is cleared only after the base destroy, and update bails out on a null sprite.
    gx::GxGroup::destroy();
    _sprite = nullptr;
}

} // namespace game
