#pragma once
#include <functional>

#include "gx/GxSubState.h"

namespace game {

class OptionsWindow;

// The settings overlay: snow behind the options window. Closing it (back
// button, Escape or a caller) saves "SYSTEMDATA" and then runs onClose,
// where the caller applies what depends on the settings.
class SettingsState final : public gx::GxSubState {
protected:
    GX_MADE_BY_MAKE;
    explicit SettingsState(std::function<void()> onClose = nullptr,
                           std::function<void()> onClickBackTitleButton = nullptr);

public:
    void create() override;
    void update() override;
    // Saves and calls back once, however often it is asked.
    void close() override;
    void destroy() override;

    const gx::Ref<OptionsWindow>& window() const { return _window; }

private:
    std::function<void()> _onClose;
    std::function<void()> _onClickBackTitleButton;
    gx::Ref<OptionsWindow> _window;
    bool _closed = false;
};

} // namespace game
