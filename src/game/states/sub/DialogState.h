#pragma once
#include <functional>
#include <string>

#include "gx/GxSubState.h"
#include "gx/text/GxText.h"

namespace game {

// The yes/no box as an overlay over the current screen. Built when opened;
// answers once (a button, or Escape as "no"), then closes itself.
class DialogState final : public gx::GxSubState {
public:
    static constexpr int kFrameWeight = 3;
    static constexpr int kMargin = 50;
    static constexpr int kButtonMargin = 50;
    static constexpr int kButtonWidth = 80;

protected:
    GX_MADE_BY_MAKE;
    // onClick is required (an empty one is refused with an error): the
    // overlay exists to deliver an answer.
    DialogState(int width, int height, std::string message, std::function<void(bool)> onClick,
                std::function<void()> onClose = nullptr);

public:
    void create() override;
    void update() override;
    // Runs the close callback once and asks the parent to remove the overlay.
    void close() override;
    void destroy() override;

    virtual void onClick(bool answer);

    const gx::Ref<gx::GxText>& messageText() const { return _messageText; }

private:
    std::string _message;
    std::function<void(bool)> _onClick;
    std::function<void()> _onClose;
    int _width, _height;

    gx::Ref<gx::GxText> _messageText;
    bool _answered = false;
    bool _closed = false;
};

} // namespace game
