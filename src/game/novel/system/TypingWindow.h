#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gx/GxSprite.h"
#include "gx/group/GxGroup.h"
#include "gx/text/GxText.h"
#include "gx/tweens/GxTween.h"
#include "gx/ui/GxButton.h"
#include "gx/util/GxTimer.h"

namespace game {

// What the story's text window and the briefing's small one share: the
// window picture, the speaker's name, the page text typed one character per
// tick at the settings' message speed, and the blinking arrow that shows the
// page is complete. Subclasses add their buttons between the labels and the
// arrow.
class TypingWindow : public gx::GxGroup {
protected:
    GX_MADE_BY_MAKE;
    TypingWindow();

public:
    void postConstruct();

    // The typing tick, called by the window's own timer.
    virtual void putc(const gx::Ref<gx::GxTimer>& timer);
    // A new page, typed from its first character; no name shows an empty line.
    virtual void setText(const std::string& text, const std::optional<std::string>& name = std::nullopt);
    // Completes the page, then types the text after it.
    virtual void addText(const std::string& text);
    virtual bool isFinished() const { return _bFinished; }
    // Shows the whole page and the arrow at once.
    virtual void cancel();

    void destroy() override;

    // The characters of a text by the UTF-8 lead-byte rule: below 0xC0 one
    // byte, to 0xDF two, to 0xEF three, to 0xF7 four, above one. A sequence cut
    // short by the end of the text is taken as far as it goes.
    static std::vector<std::string> splitCharacters(const std::string& text);

    const gx::Ref<gx::GxSprite>& windowPicture() const { return _window; }
    const gx::Ref<gx::GxText>& nameLabel() const { return _nameLabel; }
    const gx::Ref<gx::GxText>& textLabel() const { return _textLabel; }
    const gx::Ref<gx::GxSprite>& arrow() const { return _arrow; }
    const gx::Ref<gx::GxTween>& arrowTween() const { return _arrowTween; }
    size_t charactersWaiting() const { return _textPool.size(); }

protected:
    gx::Ref<gx::GxTimer> _timer;
    bool _bFinished = true;
    gx::Ref<gx::GxText> _textLabel;
    gx::Ref<gx::GxText> _nameLabel;
    gx::Ref<gx::GxSprite> _arrow;
    std::vector<std::string> _textPool;
    gx::Ref<gx::GxTween> _arrowTween;
    gx::Ref<gx::GxSprite> _window;

    // Adds the window's buttons; called between the labels and the arrow.
    virtual void addButtons() = 0;
    // True when every member, not only the labels, stays fixed to the screen.
    virtual bool fixesEveryMember() const = 0;
    // A button of a sheet of normal, highlighted and pressed frames side by side.
    gx::Ref<gx::GxButton> makeButton(double x, double y, const std::string& sheet, int frameWidth,
                                     std::function<void()> onClick);

private:
    void startTyping(const std::string& text);
    void startTimer();
    void blink(double from, double to, double duration);
};

} // namespace game
