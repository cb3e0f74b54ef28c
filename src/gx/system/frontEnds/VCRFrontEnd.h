#pragma once
#include <functional>
#include <optional>
#include <string>

#include "gx/GxRef.h"

namespace gx {

class GxReplay;

// The replay controls: pause-and-step flags read by the frame loop, and
// recording and playing back the input of a session. Both start with a game
// reset, so the state is made afresh from the replay's seed and every step
// sees the same input and the same random numbers.
class VCRFrontEnd {
public:
    bool paused = false;
    bool stepRequested = false;
    // Called once when a replay has played its last record.
    std::function<void()> onReplayComplete;

    // While paused the platform cursor is shown, unless the mouse uses it anyway.
    void pause();
    void resume();

    bool isRecording() const { return _recording; }
    bool isReplaying() const { return _replaying; }
    // The recording or replay in progress (or the last one), or none.
    const Ref<GxReplay>& replay() const { return _replay; }

    // Resets the game and records its input from the first step on.
    void startRecording();
    // Ends the recording; answers its text (none when no step had input).
    std::optional<std::string> stopRecording();
    // Checks the text strictly (a damaged replay raises gx::Error naming
    // `name` and the line), then resets the game and plays it back.
    void loadReplay(const std::string& text, const std::string& name = "replay");
    void stopReplay();

    // The frame loop's hooks: after a game reset, and in place of the input
    // devices' per-step update.
    void onGameReset();
    void updateInput();

private:
    enum class Pending { NONE, RECORD, REPLAY };
    Pending _pending = Pending::NONE;
    bool _recording = false;
    bool _replaying = false;
    Ref<GxReplay> _replay;
};

} // namespace gx
