/*
 * A TypingWindow whose only button is a skip button at 540, 375, which calls the callback given at
 * construction.
 */
#include "game/novel/system/MiniTextWindow.h"

namespace game {

MiniTextWindow::MiniTextWindow(std::function<void()> onSkip) : _onSkip(std::move(onSkip)) {}

void MiniTextWindow::addButtons() {
    _skipButton = makeButton(540, 375, "btn_skip", 68, _onSkip);
}

void MiniTextWindow::destroy() {
    TypingWindow::destroy();
    _onSkip = nullptr;
    _skipButton = nullptr;
}

} // namespace game
