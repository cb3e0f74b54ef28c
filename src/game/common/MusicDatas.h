#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/data/Dynamic.h"

namespace game {

// The game's nine music tracks: asset id, loop point (ms), title and credit.
class MusicDatas {
public:
    static const std::vector<platform::Dynamic>& _datas();
    static const std::map<std::string, double>& _loopTimings();

    static int getNumMusic();
    // Positions outside 0..8 answer an empty text (0 for the loop point).
    static std::string getName(int i);
    static std::string getComposedName(int i);
    static std::string getAssetPath(int i);
    static double getLoopTiming(int i);
    // 0 for an id that is not in the table.
    static double getLoopTimingFromMusicId(const std::string& id);
};

} // namespace game
