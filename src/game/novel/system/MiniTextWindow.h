#pragma once
#include <functional>

#include "game/novel/system/TypingWindow.h"

namespace game {

// The briefing's twin of the story's text window: the same labels, typing and
// arrow, one skip button, every member fixed to the screen, and no part in
// save slots.
class MiniTextWindow final : public TypingWindow {
protected:
    GX_MADE_BY_MAKE;
    explicit MiniTextWindow(std::function<void()> onSkip);

public:
    const gx::Ref<gx::GxButton>& skipButton() const { return _skipButton; }
    void destroy() override;

protected:
    void addButtons() override;
    bool fixesEveryMember() const override { return true; }

private:
    std::function<void()> _onSkip;
    gx::Ref<gx::GxButton> _skipButton;
};

} // namespace game
