#pragma once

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
};

} // namespace gx
