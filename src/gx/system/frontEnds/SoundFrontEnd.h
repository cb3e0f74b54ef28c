#pragma once
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gx {

// Placeholder of the sound front end; the full class replaces this file.
class SoundFrontEnd {
public:
    bool muted = false;
    double volume = 1;
    void update() {}
    void destroy(bool forceDestroy = false) {}
    void pause() {}
    void resume() {}
    void onFocusLost() {}
    void onFocus() {}
    void loadSavedPrefs() {}

    // The sound keys the keyboard applies on key releases.
    using NameList = std::vector<std::string>;
    std::function<void(double)> volumeHandler;
    std::optional<NameList> volumeUpKeys = NameList{"PLUS", "NUMPADPLUS"};
    std::optional<NameList> volumeDownKeys = NameList{"MINUS", "NUMPADMINUS"};
    std::optional<NameList> muteKeys = NameList{"ZERO", "NUMPADZERO"};
    double set_volume(double value) {
        volume = std::clamp(value, 0.0, 1.0);
        if (volumeHandler) volumeHandler(muted ? 0 : volume);
        return volume;
    }
    bool applySoundKeys(const std::function<bool(const NameList*)>& inList) {
        auto ptr = [](const std::optional<NameList>& l) { return l ? &*l : nullptr; };
        if (inList(ptr(muteKeys))) {
            muted = !muted;
            if (volumeHandler) volumeHandler(muted ? 0 : volume);
            return true;
        }
        if (inList(ptr(volumeDownKeys))) {
            muted = false;
            set_volume(volume - 0.1);
            return true;
        }
        if (inList(ptr(volumeUpKeys))) {
            muted = false;
            set_volume(volume + 0.1);
            return true;
        }
        return false;
    }
};

} // namespace gx
