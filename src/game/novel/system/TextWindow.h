#pragma once
#include <functional>

#include "game/novel/system/TypingWindow.h"
#include "gx/GxDynamic.h"

namespace game {

// The story's message window (its picture from y 350): the speaker's name,
// the typed page, the save, load and options buttons and the arrow. Only the
// two labels are fixed to the screen.
class TextWindow final : public TypingWindow {
public:
    // What the three buttons open; the interpreter passes its overlay openers.
    struct Buttons {
        std::function<void()> openSaveWindow;
        std::function<void()> openLoadWindow;
        std::function<void()> openOptionsWindow;
    };

protected:
    GX_MADE_BY_MAKE;
    explicit TextWindow(Buttons buttons);

public:
    // The sub-record "textwindow" of a story save slot: the name as shown and
    // the page without its leading line feed. Saving completes the page.
    virtual void save(gx::Dynamic& data);
    // Shows the saved page whole; without a record it only completes the page.
    virtual void restore(const gx::Dynamic& data);

    void destroy() override;

    const gx::Ref<gx::GxButton>& saveButton() const { return _saveButton; }
    const gx::Ref<gx::GxButton>& loadButton() const { return _loadButton; }
    const gx::Ref<gx::GxButton>& optionsButton() const { return _optionsButton; }

protected:
    void addButtons() override;
    bool fixesEveryMember() const override { return false; }

private:
    Buttons _novelEngine;
    gx::Ref<gx::GxButton> _saveButton, _loadButton, _optionsButton;
};

} // namespace game
