#pragma once
#include <functional>
#include <string>

#include "game/common/ui/FlatButton.h"
#include "gx/group/GxGroup.h"
#include "gx/text/GxText.h"

namespace game {

// A box that tells the player something and waits for "OK": the yes/no
// box's look with one button in the middle. Built hidden and inactive; the
// button hides it before the callback runs.
class FlatNotice final : public gx::GxGroup {
public:
    static constexpr int kButtonWidth = 80;

protected:
    GX_MADE_BY_MAKE;
    FlatNotice(int width, int height, std::function<void()> onClose = nullptr);

public:
    void postConstruct();

    virtual void show(const std::string& message);
    virtual void onClick();

    void destroy() override;

    const gx::Ref<gx::GxText>& message() const { return _message; }
    const gx::Ref<FlatButton>& okButton() const { return _ok; }

private:
    std::function<void()> _onClose;
    gx::Ref<gx::GxText> _message;
    gx::Ref<FlatButton> _ok;
    int _width, _height;
};

} // namespace game
