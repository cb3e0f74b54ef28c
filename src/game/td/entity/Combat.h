#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gx/GxSprite.h"
#include "gx/addons/effects/GxTrail.h"
#include "gx/group/GxGroup.h"
#include "gx/ui/GxBar.h"
#include "gx/util/GxPath.h"

namespace game {

// What weapons and enemies share in a fight: their bullets, their sounds,
// the recoil of a shot and the end of a fighter.

// A shot in flight from a weapon or an enemy to where its target stood.
struct Bullet {
    gx::Ref<gx::GxSprite> sprite;
    // Only the enemies' shots leave a trail.
    gx::Ref<gx::GxTrail> trail;
    gx::Ref<gx::GxPath> path;
    int32_t targetId = -1;
};

namespace bullets {

// Flies the bullet's sprite straight from (fromX, fromY) to (toX, toY) at
// `speed`, turned to its heading when autoRotate; `arrive` gets the sprite
// when it is there (the shooter finds the bullet by it).
void fly(Bullet& b, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, double speed, bool autoRotate,
         std::function<void(const gx::GxSprite*)> arrive);
// Takes the bullet of the sprite out of the list; none when it is gone.
std::optional<Bullet> take(std::vector<Bullet>& list, const gx::GxSprite* sprite);
// Takes a bullet that has arrived off its shooter and destroys it.
void discard(gx::GxGroup& shooter, Bullet& b);
// Stops every bullet in flight and forgets them: the shooter goes.
void cancelAll(std::vector<Bullet>& list);

} // namespace bullets

// Takes a fighter's health bar off the HUD and destroys it; the fighter
// keeps none.
void dropHealthBar(gx::Ref<gx::GxBar>& bar, const gx::WeakRef<gx::GxGroup>& hud);
// A battle sound effect at the effect volume.
void playBattleEffect(const std::string& id);
// The dying picture shrinks away over two seconds and is then killed.
void shrinkAway(const gx::Ref<gx::GxSprite>& sprite);
// The shooter's picture shrinks a little at once and grows back over the
// duration.
void recoilSprite(const gx::Ref<gx::GxSprite>& sprite, double duration);

} // namespace game
