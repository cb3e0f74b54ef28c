#pragma once

namespace platform {

// Volume and pan of one playing channel. The mixer applies a linear balance:
// at pan p the left gain is volume * min(1, 1 - p) and the right gain is
// volume * min(1, 1 + p), so pan 0 plays both sides at full volume.
struct SoundTransform {
    double volume = 1.0;
    double pan = 0.0;

    SoundTransform() = default;
    SoundTransform(double v, double p) : volume(v), pan(p) {}

    // What reaches the mixer: NaN becomes 0, volume is kept in 0..1, pan in -1..1.
    SoundTransform sanitized() const;
};

} // namespace platform
