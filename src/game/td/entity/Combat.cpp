/*
 * Helpers that weapons and enemies share in a fight. fly gives a bullet sprite a two-point path
 * and reports its arrival by the sprite pointer; the shooter then uses take to find the bullet in
 * its list and discard to tear it down. cancelAll stops every path when the shooter goes. The rest
 * are single effects: taking a health bar off a HUD, playing a sound at the effect volume, and
 * scale tweens for dying and recoil.
 */
#include "game/td/entity/Combat.h"

#include "game/Reg.h"
#include "gx/GxG.h"
#include "gx/system/frontEnds/SoundFrontEnd.h"
#include "gx/tweens/GxEase.h"
#include "gx/tweens/GxTween.h"
#include "gx/tweens/misc/NumTween.h"

namespace game {

namespace bullets {

void fly(Bullet& b, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, double speed, bool autoRotate,
         std::function<void(const gx::GxSprite*)> arrive) {
    auto nodes = std::make_shared<gx::GxPointList>();
    nodes->push_back(gx::GxPoint::get(fromX, fromY));
    nodes->push_back(gx::GxPoint::get(toX, toY));
    b.path = gx::GxPath::create(b.sprite, nodes, speed, gx::GxPath::FORWARD, autoRotate);
    // The raw pointer is only a key: take compares it with each bullet's sprite.
    const gx::GxSprite* key = b.sprite.get();
    b.path->onComplete = [arrive = std::move(arrive), key](const gx::Ref<gx::GxPath>&) { arrive(key); };
}

std::optional<Bullet> take(std::vector<Bullet>& list, const gx::GxSprite* sprite) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].sprite.get() != sprite) continue;
        // The bullet is moved out before its slot is erased.
        Bullet b = std::move(list[i]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return b;
    }
    return std::nullopt;
}

void discard(gx::GxGroup& shooter, Bullet& b) {
    shooter.remove(b.sprite);
    if (b.trail) shooter.remove(b.trail);
    // The path is destroyed first, then the trail, then the sprite.
    b.path->destroy();
    if (b.trail) b.trail->destroy();
    b.sprite->destroy();
}

void cancelAll(std::vector<Bullet>& list) {
    for (auto& b : list) {
        // Bullets without a path are skipped; the list is emptied either way, and no sprite is
        // removed from a group here.
        if (b.path) {
            b.path->cancel();
            b.path->destroy();
        }
    }
    list.clear();
}

} // namespace bullets

void dropHealthBar(gx::Ref<gx::GxBar>& bar, const gx::WeakRef<gx::GxGroup>& hud) {
    if (bar) {
        // The HUD is held weakly; when it is gone, the bar is still destroyed.
        if (auto layer = hud.lock()) layer->remove(bar);
        bar->destroy();
    }
    bar = nullptr;
}

void playBattleEffect(const std::string& id) {
    if (gx::GxG::sound) gx::GxG::sound->play(id, Reg::getSEVolume());
}

void shrinkAway(const gx::Ref<gx::GxSprite>& sprite) {
    // The tweens capture weak references, so if one fires after the sprite is gone it does
    // nothing.
    gx::WeakRef<gx::GxSprite> weak = sprite;
    gx::TweenOptions o;
    o.type = gx::GxTween::ONESHOT;
    o.ease = &gx::GxEase::sineIn;
    o.complete = [weak](const gx::Ref<gx::GxTween>&) {
        if (auto s = weak.lock()) s->kill();
    };
    // Starts from the current x scale, or from 1 when the sprite has no scale.
    const double from = sprite->scale ? sprite->scale->x : 1;
    gx::GxTween::num(from, 0, 2.0, o, [weak](double v) {
        if (auto s = weak.lock(); s && s->scale) s->scale->set(v, v);
    });
}

void recoilSprite(const gx::Ref<gx::GxSprite>& sprite, double duration) {
    gx::WeakRef<gx::GxSprite> weak = sprite;
    gx::TweenOptions o;
    o.type = gx::GxTween::BACKWARD;
    o.ease = &gx::GxEase::sineIn;
    // The tween spans scales 1 and 0.8 and runs with type BACKWARD, setting x and y alike.
    gx::GxTween::num(1, 0.8, duration, o, [weak](double v) {
        if (auto s = weak.lock(); s && s->scale) s->scale->set(v, v);
    });
}

} // namespace game
