#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The seven kinds of weapon the player can place, read by id everywhere in
// the battle: the panels, the cursor, the wallet checks and the placed
// weapons. Built once, read-only afterwards.
class Weapons {
public:
    // Frame lists into a kind's sheet, facing front (up the field), left,
    // right and back.
    struct Animation {
        std::vector<int32_t> front, left, right, back;
    };
    struct Perform {
        std::string name;
        std::string thumb;
        std::string source;
        std::string description;
        int32_t cost = 0;
        int32_t health = 0;
        int32_t power = 0;
        int32_t frequency = 0;
        int32_t range = 0;
        int32_t collision = 0;
        bool targetable = false;
        std::optional<Animation> animation;
    };

    // The ids in the table's order: "A", "A2", "B", "C", "C2", "aid", "tech".
    static const std::vector<std::string>& ids();
    static bool exists(const std::string& id);

    // Every getter refuses an id without a record with gx::Error naming it.
    static const Perform& get(const std::string& id);
    static const std::string& getName(const std::string& id) { return get(id).name; }
    static const std::string& getThumb(const std::string& id) { return get(id).thumb; }
    static const std::string& getImage(const std::string& id) { return get(id).source; }
    static const std::string& getDescription(const std::string& id) { return get(id).description; }
    static int32_t getCost(const std::string& id) { return get(id).cost; }
    static int32_t getHealth(const std::string& id) { return get(id).health; }
    static int32_t getPower(const std::string& id) { return get(id).power; }
    static double getFrequency(const std::string& id) { return static_cast<double>(get(id).frequency); }
    static int32_t getRange(const std::string& id) { return get(id).range; }
    static int32_t getCollision(const std::string& id) { return get(id).collision; }
    static bool getTargetable(const std::string& id) { return get(id).targetable; }
    static bool hasAnimation(const std::string& id) { return get(id).animation.has_value(); }
    // Null for the support vehicles, which have single pictures.
    static const Animation* getAnimation(const std::string& id);

private:
    static const std::map<std::string, Perform>& _weaponPerforms();
};

} // namespace game
