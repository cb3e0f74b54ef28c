#pragma once
#include "game/common/BlindEffect.h"
#include "game/common/ScreenFlow.h"
#include "gx/GxState.h"

namespace game {

// A page that is one picture from the top-left corner: it fades in from
// black, waits for a click, Enter or Escape, and fades out to its next
// screen. Enter and Escape count while held, so a key still down from the
// screen before moves on at once; the first reaction is the only one.
class PicturePageState : public gx::GxState {
public:
    void create() override;
    void update() override;
    void destroy() override;

    const gx::Ref<BlindEffect>& blind() const { return _blind; }
    bool fadingOut() const { return _exit.taken(); }

protected:
    virtual std::string picture() const = 0;
    // Made when the fade-out completes.
    virtual gx::Ref<gx::GxState> nextState() const = 0;

private:
    gx::Ref<BlindEffect> _blind;
    ScreenFlow::Exit _exit;
};

} // namespace game
