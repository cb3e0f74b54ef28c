#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gx/util/GxFields.h"

namespace game {

class TDLevel;

// The game's process-wide registry (static members only): settings, progress
// flags, read marks, the story in progress and the battle level. Settings and
// progress live in the record "SYSTEMDATA", read marks in "READ".
class Reg {
public:
    static constexpr int LOG_CAP = 27;
    static constexpr std::size_t ENDING_FLAGS = 5;
    static constexpr std::size_t TD_CLEAR_FLAGS = 6;
    static inline const std::string DEFAULT_TITLE = "タイトルなし";

    static inline std::vector<double> messageSpeeds = {0.096, 0.08, 0.064, 0.048, 0.032,
                                                       0.024, 0.016, 0.008, 0.001, 0.001};
    static inline std::shared_ptr<TDLevel> level;
    static inline std::int32_t seVolumeLevel = 7;
    static inline std::int32_t musicVolumeLevel = 8;
    static inline std::int32_t messageSpeedLevel = 7;
    static inline std::vector<bool> bEndingFlags = std::vector<bool>(ENDING_FLAGS, false);
    static inline bool bClear = false;
    static inline std::vector<bool> bTDClearFlags = std::vector<bool>(TD_CLEAR_FLAGS, false);
    static inline bool bTDSkipMode = false;
    static inline bool bTDMoneyMoneyMode = false;
    static inline std::map<std::string, bool> alreadys;
    static inline std::string title = DEFAULT_TITLE;
    static inline std::int32_t year = 0;
    static inline std::int32_t nChoose01 = 0;
    static inline std::int32_t nChoose02 = 0;
    static inline std::int32_t nChoose03 = 0;
    static inline std::int32_t nChoose04 = 0;
    static inline std::int32_t nChoose05 = 0;
    static inline std::vector<std::string> logMessages;

    // Every static back to its start value (program start; tests).
    static void staticSetup();
    // Every static by name (the options sliders write the levels). Integers
    // drop a written number's fraction; a value of another kind written into
    // `alreadys` or `level` leaves it empty; lists refuse other values. The
    // level reads as a value that, written back, sets that level again.
    static gx::GxStaticFields& statics();

    static double getMessageSpeed();
    static double getMusicVolume() { return musicVolumeLevel / 10.0; }
    static double getSEVolume() { return seVolumeLevel / 10.0; }

    static void addLogMessage(const std::string& text);
    static void appendHeadLogMessage(const std::string& text);

    static void alreadyRead(const std::string& scenario, std::int32_t index);
    static bool canSkip(const std::string& scenario, std::int32_t index);

    // Loads keep the current values for missing keys; arrays of another
    // length are padded with false or cut, values of another shape are
    // ignored. Saves answer whether the record was written; a failed write is
    // logged and the values stay in memory for the next save.
    static void loadSystemData();
    static bool saveSystemData();
    static void loadAlreadies();
    static bool saveAlreadies();

    // Resets the story in progress (title, year, route counters).
    static void resetStory();

private:
    static std::string readKey(const std::string& scenario, std::int32_t index);
};

} // namespace game
