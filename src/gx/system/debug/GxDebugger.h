#pragma once
#include <memory>
#include <vector>

#include "gx/system/debug/ButtonAlignment.h"
#include "gx/system/debug/Console.h"
#include "gx/system/debug/DebuggerLayout.h"
#include "gx/system/debug/Log.h"
#include "gx/system/debug/TextBitmap.h"
#include "gx/system/debug/Tracker.h"
#include "gx/system/debug/Watch.h"
#include "gx/system/ui/GxPointerRouter.h"
#include "gx/system/ui/GxSystemButton.h"
#include "platform/display/Sprite.h"

namespace gx {

// The debugger overlay over the game: a bar with buttons along the top,
// and the log, watch and console windows plus any trackers, arranged by a
// layout. It lives on the stage above the game and draws with the display
// list, outside the cameras.
class GxDebugger : public platform::Sprite {
public:
    static constexpr int GUTTER = 5;
    static constexpr int BAR_HEIGHT = 15;
    static constexpr int CONSOLE_HEIGHT = 35;

    // Make with create(): the windows need the overlay's shared pointer.
    static std::shared_ptr<GxDebugger> create(int stageWidth, int stageHeight);
    GxDebugger() = default;

    std::shared_ptr<Log> log;
    std::shared_ptr<Watch> watch;
    std::shared_ptr<Console> console;
    std::vector<std::shared_ptr<Tracker>> trackers;

    DebuggerLayout layout() const { return _layout; }
    void setLayout(DebuggerLayout layout);
    void resetLayout();
    void onResize(int stageWidth, int stageHeight);

    std::shared_ptr<GxSystemButton> addButton(ButtonAlignment alignment, std::shared_ptr<platform::BitmapData> icon,
                                              std::function<void()> upHandler, bool toggleMode = false,
                                              bool updateLayout = false);
    void removeButton(const std::shared_ptr<GxSystemButton>& button, bool updateLayout = true);
    void updateButtonLayout();
    std::shared_ptr<Tracker> addTracker(const std::string& title);

    // Refreshes every window; once a frame while shown.
    void update();
    void attach(const std::shared_ptr<platform::Stage>& stage);
    void destroy();

    int stageWidth() const { return _stageWidth; }
    int stageHeight() const { return _stageHeight; }
    const std::vector<std::shared_ptr<GxSystemButton>>& buttons(ButtonAlignment a) const {
        return _buttons[static_cast<int>(a)];
    }
    // A small icon: a glyph in white on a clear 11 x 11 square.
    static std::shared_ptr<platform::BitmapData> glyphIcon(const std::string& glyph);

private:
    void build();
    void toggleWindow(const std::shared_ptr<Window>& window, const std::shared_ptr<GxSystemButton>& button);
    int _stageWidth = 640, _stageHeight = 480;
    DebuggerLayout _layout = DebuggerLayout::STANDARD;
    std::shared_ptr<platform::Bitmap> _bar;
    std::shared_ptr<TextBitmap> _caption;
    std::vector<std::shared_ptr<GxSystemButton>> _buttons[3];
    std::unique_ptr<GxPointerRouter> _router;
    std::vector<std::shared_ptr<Tracker>> _closed;
};

} // namespace gx
