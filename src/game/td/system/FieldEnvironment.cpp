/*
 * Builds the battle's weather once in postConstruct. Fog and cloud sprites each follow a looping
 * two-point path to the right, and an emitter holds a fixed pool of snowflakes that start and stop
 * switch on and off. The paths are kept so destroy can cancel them first.
 */
#include "game/td/system/FieldEnvironment.h"

#include <random>
#include <string>

#include "gx/GxSprite.h"
#include "gx/effects/particles/GxParticle.h"
#include "gx/util/GxPoint.h"

namespace game {

namespace {

// The heights of the clouds vary from one battle to the next: a general
// random source, apart from the engine's seeded generator.
double uniform() {
    // Seeded once from the device on the first call and shared by every later call.
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

} // namespace

void FieldEnvironment::drift(const gx::Ref<gx::GxSprite>& sprite, double toX, double speed) {
    auto nodes = std::make_shared<gx::GxPointList>();
    // Path points are centres: the start is the sprite's current centre, and only x changes.
    const double cy = sprite->y + sprite->height * 0.5;
    nodes->push_back(gx::GxPoint::get(sprite->x + sprite->width * 0.5, cy));
    nodes->push_back(gx::GxPoint::get(toX, cy));
    auto path = gx::GxPath::create(sprite, nodes, speed, gx::GxPath::LOOP_FORWARD, false);
    path->onComplete = gx::weakBind(
        sprite, [](const gx::Ref<gx::GxSprite>& s, const gx::Ref<gx::GxPath>&) { s->set_x(-s->width); });
    _paths.push_back(path);
    add(sprite);
}

void FieldEnvironment::postConstruct() {
    gx::GxGroup::postConstruct();

    // Fog: three sheets down the field (enough for the tallest) and three
    // more a screen to the left, all drifting right.
    for (int i = 0; i < 6; ++i) {
        auto fog = gx::make<gx::GxSprite>(0, 0, std::string("fog"));
        fog->set_alpha(0.4);
        // i / 3 is 0 for the first three sheets and 1 for the rest, giving x 0 or -640; i % 3
        // stacks them at y 0, 480 and 960.
        fog->set_x(-640.0 * (i / 3));
        fog->set_y((i % 3) * 480.0);
        fog->scrollFactor->set(1, 1);
        // A sheet at x 0 moves 640 right before its lap restarts; one at x -640 moves 1280.
        drift(fog, fog->width * 0.5 + 640, 18);
    }
    // High clouds near the top edge, scrolling faster than the field.
    for (int i = 0; i < 6; ++i) {
        auto cloud = gx::make<gx::GxSprite>(0, 0, std::string("cloud"));
        // i from 0 to 5 puts clouds from -0.6 to 3.0 widths, each overlapping the next by 40%.
        cloud->set_x((i - 1) * cloud->width * 0.6);
        // uniform() - 0.85 lies in [-0.85, 0.15), so most of each cloud starts above y 0.
        cloud->set_y(cloud->height * (uniform() - 0.85));
        cloud->scale->set(1.5, 1.5);
        cloud->scrollFactor->set(1, 1.5);
        drift(cloud, cloud->width + 384, 9);
    }
    // Lower clouds, flatter.
    for (int i = 0; i < 3; ++i) {
        auto cloud = gx::make<gx::GxSprite>(0, 0, std::string("cloud"));
        cloud->set_x((i - 1) * cloud->width * 0.6);
        // For a cloud of height h, y falls in [1.5h, 2.5h + 300).
        cloud->set_y(uniform() * (cloud->height + 300) + cloud->height * 1.5);
        cloud->scale->set(1.3, 1.0);
        cloud->scrollFactor->set(1, 1.5);
        drift(cloud, cloud->width + 384, 9);
    }

    _snowEmitter = gx::make<gx::GxEmitter>(16, 30, kFlakes);
    add(_snowEmitter);
    for (int i = 0; i < kFlakes; ++i) {
        auto flake = gx::make<gx::GxParticle>();
        // Flakes cycle through four images: snow_1 to snow_4 by i % 4 + 1.
        flake->loadGraphic(std::string("snow_") + std::to_string(i % 4 + 1));
        flake->scrollFactor->set(0, 1.2);
        _snowEmitter->add(flake);
    }
    _snowEmitter->setXSpeed(-30, -10);
    _snowEmitter->setYSpeed(40, 80);
    _snowEmitter->setRotation(-180, 180);
    _snowEmitter->setAlpha(0.4, 0.7, 0, 0);
    _snowEmitter->setScale(0.1, 0.5, 0, 0);
    _snowEmitter->setSize(480, 200);
    _snowEmitter->setColor(0xFFFFFF, 0xF0F8FF);
}

void FieldEnvironment::start() {
    // Reactivated first, since stop only deactivates the emitter and leaves its flakes where they
    // are.
    _snowEmitter->set_active(true);
    _snowEmitter->start(false, 14, 0.1, 0, 3);
}

void FieldEnvironment::stop() { _snowEmitter->set_active(false); }

void FieldEnvironment::destroy() {
    // Paths are cancelled before the group destroys the sprites they move.
    for (auto& p : _paths) p->cancel();
    _paths.clear();
    gx::GxGroup::destroy();
    _snowEmitter = nullptr;
}

} // namespace game
