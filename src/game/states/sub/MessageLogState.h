#pragma once
#include <array>
#include <string>

#include "gx/GxSubState.h"
#include "gx/text/GxText.h"

namespace game {

class FlatButton;

// The backlog over the story: the message log three entries a page, newest
// page first and the newest entry of a page at the bottom, each with its
// speaker's name above the line. Built from the log as it is when opened.
class MessageLogState final : public gx::GxSubState {
public:
    static constexpr int kRows = 3;

protected:
    GX_MADE_BY_MAKE;
    MessageLogState() = default;

public:
    void create() override;
    void update() override;
    void destroy() override;

    virtual void onClickPageUp();
    virtual void onClickPageDown();
    virtual void updateLogMessage();

    int page() const { return _page; }
    int maxPage() const { return _maxPage; }
    const gx::Ref<gx::GxText>& pageText() const { return _pageText; }
    const std::array<gx::Ref<gx::GxText>, kRows>& logTexts() const { return _logTexts; }
    const std::array<gx::Ref<gx::GxText>, kRows>& logNames() const { return _logNames; }

private:
    gx::Ref<gx::GxText> _pageText;
    gx::Ref<FlatButton> _pageUpButton;
    gx::Ref<FlatButton> _pageDownButton;
    int _page = 0;
    std::array<gx::Ref<gx::GxText>, kRows> _logTexts;
    std::array<gx::Ref<gx::GxText>, kRows> _logNames;
    int _maxPage = 1;
};

} // namespace game
