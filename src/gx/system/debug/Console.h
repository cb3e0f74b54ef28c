#pragma once
#include <string>
#include <vector>

#include "gx/system/debug/Window.h"

namespace gx {

// The debugger's command line: a click on it gives it the keyboard (the
// game's keys are disabled meanwhile), Enter runs the line through the
// console front end, Up and Down walk the history, Escape gives the
// keyboard back.
class Console : public Window {
public:
    static constexpr const char* PROMPT = "> ";

protected:
    GX_MADE_BY_MAKE;
    Console(const std::string& title, double width, double height);

public:
    ~Console() override;
    void postConstruct() override;

    bool hasFocus() const { return _focus; }
    virtual void setFocus(bool value);
    const std::string& input() const { return _input; }
    // A key typed while the console has the keyboard.
    virtual void onKey(int32_t keyCode, int32_t charCode);
    void init(platform::Event* event) override;
    void onMouseDown(platform::Event& event) override;
    void updateSize() override;
    void destroy() override;

private:
    void redrawInput();
    std::string _input;
    std::vector<std::string> _history;
    size_t _historyIndex = 0;
    bool _focus = false;
    std::shared_ptr<TextBitmap> _line;
    std::weak_ptr<platform::Stage> _keyStage;
    platform::ListenerId _keyId = 0, _stageDownId = 0;
};

} // namespace gx
