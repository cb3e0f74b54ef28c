#pragma once
#include <deque>
#include <string>
#include <vector>

#include "gx/GxRef.h"
#include "gx/system/debug/LogStyle.h"
#include "gx/system/debug/Window.h"

namespace gx {

// The debugger's log window: the newest lines, each in its style's colour,
// size and emphasis, its prefix in front.
class Log : public Window {
public:
    static constexpr size_t MAX_LINES = 200;

protected:
    GX_MADE_BY_MAKE;
    using Window::Window;

public:
    virtual void add(const std::vector<std::string>& data, const Ref<LogStyle>& style);
    virtual void clear();
    void update() override;
    void updateSize() override;

    struct Line {
        std::string text;
        Ref<LogStyle> style;
    };
    const std::deque<Line>& lines() const { return _lines; }

private:
    void redrawBody();
    std::deque<Line> _lines;
    std::shared_ptr<TextBitmap> _body;
    bool _dirty = true;
};

} // namespace gx
