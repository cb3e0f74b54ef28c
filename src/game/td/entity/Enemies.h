#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace game {

// The ten kinds of Santa the waves send down the field. Built once, read-only
// afterwards.
class Enemies {
public:
    // Frame lists into a kind's two-frame sheet for the eight directions of
    // movement.
    struct Animation {
        std::vector<int32_t> up, upright, upleft, right, left, downright, downleft, down;
    };
    struct Perform {
        std::string source;
        int32_t width = 0;
        int32_t height = 0;
        int32_t health = 0;
        int32_t power = 0;
        int32_t frequency = 0;
        int32_t range = 0;
        int32_t collision = 0;
        int32_t velocity = 0;
        uint32_t color = 0;
        bool falling = false;
        bool trail = false;
        Animation animation;
    };

    // The ids in the table's order.
    static const std::vector<std::string>& ids();
    static bool exists(const std::string& id);

    // Every getter refuses an id without a record with gx::Error naming it.
    static const Perform& get(const std::string& id);
    static const std::string& getImage(const std::string& id) { return get(id).source; }
    static int32_t getWidth(const std::string& id) { return get(id).width; }
    static int32_t getHeight(const std::string& id) { return get(id).height; }
    static int32_t getHealth(const std::string& id) { return get(id).health; }
    static int32_t getPower(const std::string& id) { return get(id).power; }
    static int32_t getFrequency(const std::string& id) { return get(id).frequency; }
    static int32_t getRange(const std::string& id) { return get(id).range; }
    static int32_t getCollision(const std::string& id) { return get(id).collision; }
    static bool getFalling(const std::string& id) { return get(id).falling; }
    static bool getHasTrail(const std::string& id) { return get(id).trail; }
    static int32_t getVelocity(const std::string& id) { return get(id).velocity; }
    // Every kind has its direction animations.
    static bool hasAnimation(const std::string& id) { return (void)get(id), true; }
    static const Animation& getAnimation(const std::string& id) { return get(id).animation; }
    // 0xRRGGBB, alpha 0.
    static uint32_t getColor(const std::string& id) { return get(id).color; }

private:
    static const std::map<std::string, Perform>& _enemyPerforms();
};

} // namespace game
