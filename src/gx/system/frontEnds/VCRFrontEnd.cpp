#include "gx/system/frontEnds/VCRFrontEnd.h"

#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/system/frontEnds/InputFrontEnd.h"
#include "gx/system/replay/GxReplay.h"
#include "gx/util/GxRandom.h"
#include "platform/events/Mouse.h"

#include <climits>

namespace gx {

// While paused the platform cursor is shown, unless the mouse shows it anyway.
void VCRFrontEnd::pause() {
    if (paused) return;
    if (GxG::mouse && !GxG::mouse->useSystemCursor) platform::Mouse::show();
    paused = true;
}

void VCRFrontEnd::resume() {
    if (!paused) return;
    if (GxG::mouse && !GxG::mouse->useSystemCursor) platform::Mouse::hide();
    paused = false;
}

void VCRFrontEnd::startRecording() {
    _replaying = false;
    _recording = false;
    _pending = Pending::RECORD;
    GxG::resetGame();
}

std::optional<std::string> VCRFrontEnd::stopRecording() {
    const bool was = _recording;
    _recording = false;
    if (_pending == Pending::RECORD) _pending = Pending::NONE;
    if (!was || !_replay) return std::nullopt;
    return _replay->save();
}

void VCRFrontEnd::loadReplay(const std::string& text, const std::string& name) {
    if (auto damage = GxReplay::findDamage(text)) throw Error("Replay " + name + " is damaged: " + *damage);
    auto replay = std::make_shared<GxReplay>();
    replay->load(text);
    _replay = replay;
    _recording = false;
    _replaying = false;
    _pending = Pending::REPLAY;
    GxG::resetGame();
}

void VCRFrontEnd::stopReplay() {
    _replaying = false;
    if (_pending == Pending::REPLAY) _pending = Pending::NONE;
}

void VCRFrontEnd::onGameReset() {
    const Pending pending = _pending;
    _pending = Pending::NONE;
    if (pending == Pending::RECORD) {
        _replay = std::make_shared<GxReplay>();
        _replay->create(GxRandom::globalSeed);
        // The first step is recorded whatever the mouse did before.
        if (GxG::mouse) GxG::mouse->_lastX = INT32_MIN;
        _recording = true;
    } else if (pending == Pending::REPLAY && _replay) {
        GxRandom::set_globalSeed(_replay->seed);
        _replay->rewind();
        _replaying = true;
    }
}

void VCRFrontEnd::updateInput() {
    if (_replaying && _replay) {
        // The recorded states replace the devices' own update, which would
        // read the live pointer and keys.
        _replay->playNextFrame();
        if (_replay->finished) {
            _replaying = false;
            // The callback may drop or replace itself (load the next replay).
            if (auto complete = onReplayComplete) complete();
        }
    } else if (GxG::inputs) {
        GxG::inputs->update();
    }
    if (_recording && _replay) _replay->recordFrame();
}

} // namespace gx
