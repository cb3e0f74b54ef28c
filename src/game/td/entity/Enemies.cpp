/*
 * Holds the fixed stats of each enemy kind in a map built on first use, and answers lookups by id.
 * santa fills in what all kinds share: a 32 by 64 size, collision 20 and the direction frames.
 * Each row therefore gives only the image, health, power, frequency, range, velocity, colour and
 * two flags. ids returns a separate list of the ids in the order the rows are written; the map
 * itself is sorted by id.
 */
#include "game/td/entity/Enemies.h"

#include "gx/GxError.h"

namespace game {

namespace {

Enemies::Perform santa(std::string source, int32_t health, int32_t power, int32_t frequency, int32_t range,
                       int32_t velocity, uint32_t color, bool falling, bool trail) {
    // Frame 0 seen from behind (moving up the screen or sideways), frame 1
    // facing the viewer.
    Enemies::Animation a{{0}, {0}, {0}, {0}, {0}, {1}, {1}, {1}};
    // The braced values follow the field order of Perform: source, width 32, height 64, health,
    // power, frequency, range, collision 20, velocity, color, falling, trail, animation.
    return {std::move(source), 32, 64, health, power, frequency, range, 20, velocity, color, falling, trail, a};
}

// This list is kept apart from the table: a kind added there appears in ids() only when its id is
// also added here.
const std::vector<std::string> kIds = {"santa_zako_1", "santa_zako_1_kai", "santa_zako_2", "santa_zako_3", "santa_1",
                                       "santa_2",      "santa_3",          "santa_4",      "santa_5",      "santa_7"};

} // namespace

const std::map<std::string, Enemies::Perform>& Enemies::_enemyPerforms() {
    // A function-local static, built on the first call and shared by every later lookup.
    static const std::map<std::string, Perform> table = {
        {"santa_zako_1", santa("enemy_santa_6", 1600, 80, 350, 112, 45, 0x0040FF, false, false)},
        {"santa_zako_1_kai", santa("enemy_santa_6", 1600, 80, 350, 112, 90, 0x0040FF, false, false)},
        {"santa_zako_2", santa("enemy_santa_6", 800, 30, 175, 112, 90, 0x0040FF, false, true)},
        {"santa_zako_3", santa("enemy_santa_6", 500, 10, 100, 112, 180, 0x0040FF, false, true)},
        {"santa_1", santa("enemy_santa_1", 10000, 100, 400, 144, 45, 0xDC143C, false, true)},
        {"santa_2", santa("enemy_santa_2", 10000, 30, 100, 112, 45, 0xFF6347, false, true)},
        {"santa_3", santa("enemy_santa_3", 10000, 700, 1000, 112, 45, 0xADD8E6, false, true)},
        {"santa_4", santa("enemy_santa_4", 10000, 200, 200, 272, 45, 0xFF69B4, false, true)},
        {"santa_5", santa("enemy_santa_5", 10000, 180, 150, 272, 45, 0xA9A9A9, false, true)},
        {"santa_7", santa("enemy_santa_7", 50000, 2000, 250, 368, 30, 0x000000, true, true)},
    };
    return table;
}

const std::vector<std::string>& Enemies::ids() { return kIds; }

// A std::map holds each key at most once, so count is 0 or 1.
bool Enemies::exists(const std::string& id) { return _enemyPerforms().count(id) != 0; }

const Enemies::Perform& Enemies::get(const std::string& id) {
    auto it = _enemyPerforms().find(id);
    // An unknown id throws rather than returning a default record.
    if (it == _enemyPerforms().end()) throw gx::Error("no enemy kind \"" + id + "\"");
    return it->second;
}

} // namespace game
