#pragma once
#include <functional>
#include <optional>
#include <string>

#include "game/common/ui/FlatButton.h"
#include "gx/group/GxGroup.h"
#include "gx/text/GxText.h"

namespace game {

// The yes/no box as a widget: built hidden and inactive, shown when a
// question is asked; either button hides it before the answer is passed on,
// so the callback may show it again at once.
class FlatDialog final : public gx::GxGroup {
public:
    static constexpr int kFrameWeight = 3;
    static constexpr int kMargin = 50;
    static constexpr int kButtonMargin = 50;
    static constexpr int kButtonWidth = 80;

protected:
    GX_MADE_BY_MAKE;
    FlatDialog(int width, int height, std::string message, std::function<void(bool)> onClick = nullptr);

public:
    void postConstruct();

    // A given message replaces the question; none keeps the current one.
    virtual void show(std::optional<std::string> message = std::nullopt);
    virtual void onClick(bool answer);

    void destroy() override;

    const gx::Ref<gx::GxText>& message() const { return _message; }

    // The parts of a box, centred on the game screen and added to `into` in
    // drawing order. The message is shown as given (line feeds break lines;
    // a backslash-n stays as written).
    struct Parts {
        gx::Ref<gx::GxSprite> box;
        gx::Ref<gx::GxText> message;
        gx::Ref<FlatButton> yes;
        gx::Ref<FlatButton> no;
    };
    static Parts buildBox(gx::GxGroup& into, int width, int height, const std::string& message,
                          std::function<void()> onYes, std::function<void()> onNo);

private:
    std::function<void(bool)> _onClick;
    gx::Ref<gx::GxText> _message;

    int _width, _height;
    std::string _initialMessage;
};

} // namespace game
