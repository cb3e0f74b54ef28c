#pragma once

namespace game {

// Whether the music volume setting moved while the settings were open:
// started as they open, asked as they close.
class MusicVolumeWatch {
public:
    void start();
    bool changed() const;

private:
    double _volume = 0;
};

} // namespace game
