#pragma once

namespace game {

// The one place that knows every piece of state the game keeps for the whole
// run; it stands above the story and the battle, so the registry below them
// needs to know neither.
class GameReset {
public:
    // Everything the game keeps for the whole run back to how a new run
    // starts: the registry (Reg::staticSetup), the weapons' and enemies'
    // numbering, the save window's page, and the resource pack, closed until
    // the first screen reads it. The program calls it once at start-up; the
    // tests before and after each test.
    static void newRun();
};

} // namespace game
