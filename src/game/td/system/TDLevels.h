#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

class IEnemySpawner;

// The six stages "1" to "6": name, starting money, level map, the scenario
// after a win and the function that creates every enemy of the stage.
// Every getter refuses an id outside "1" to "6" with gx::Error naming it.
class TDLevels {
public:
    struct Stage {
        std::string name;
        int32_t money = 0;
        std::string nextSenario;
        std::string path;
        std::function<void(IEnemySpawner&)> setupEnemies;
    };

    static bool exists(const std::string& id);
    // Refuses an id outside "1" to "6" with gx::Error naming it.
    static void require(const std::string& id) { stage(id); }
    // The ids in order, "1" to "6".
    static std::vector<std::string> ids();

    static const std::string& getStageName(const std::string& id);
    static int32_t getInitMoney(const std::string& id);
    static const std::string& getAssetPath(const std::string& id);
    static const std::string& getNextSenario(const std::string& id);
    // Creates all of the stage's enemies through the engine, in one call.
    static void setupEnemies(const std::string& id, IEnemySpawner& engine);

private:
    static const Stage& stage(const std::string& id);
};

} // namespace game
