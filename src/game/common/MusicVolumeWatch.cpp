/*
 * Keeps the music volume read at start() and compares later readings with it exactly.
 */
#include "game/common/MusicVolumeWatch.h"

#include "game/Reg.h"

namespace game {

void MusicVolumeWatch::start() { _volume = Reg::getMusicVolume(); }

bool MusicVolumeWatch::changed() const { return Reg::getMusicVolume() != _volume; }

} // namespace game
