#pragma once
#include <optional>
#include <string>

#include "game/PackUnreadable.h"
#include "gx/GxState.h"

namespace game {

class NovelEngine;

// The story screen: one interpreter, started at a scenario's line or
// restored from a story save slot. Destroying it writes the read marks.
//
// A scenario that cannot be loaded, or a slot that cannot be restored,
// falls back to "sc_error" (and, should that fail too, to the title), with
// the reason in the log. A pack that cannot be read skips "sc_error", which
// lies in it too: the title says why.
class SimpleNovelState final : public gx::GxState {
public:
    static inline const std::string kErrorScenario = "sc_error";

protected:
    GX_MADE_BY_MAKE;
    explicit SimpleNovelState(std::string script = kErrorScenario, int index = -1, int slot = -1);

public:
    void create() override;
    void destroy() override;
    // Plays another scenario on this screen as a new screen with these
    // arguments would: the read marks are written as on leaving, the overlay,
    // tweens, timers, camera effects and held input go as on a screen switch,
    // and the engine is reset before the scenario starts.
    virtual void restart(const std::string& script, int index = -1);

    const gx::Ref<NovelEngine>& engine() const { return _novelEngine; }
    const std::string& script() const { return _script; }

private:
    std::string _script;
    int _index;
    int _slot;
    gx::Ref<NovelEngine> _novelEngine;

    // A pack that cannot be read goes to packFault.
    bool tryStart(const std::string& script, int index, std::optional<PackUnreadable>& packFault);
    // Starts the slot or the scenario on the engine, with their fallbacks.
    void begin();
};

} // namespace game
