#pragma once
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gx/GxDynamic.h"

namespace game {

// The story's 81 save slots: records "SAVEDATA1" to "SAVEDATA81" of the local
// store. The interpreter fills and applies a record; this class names the
// records, checks a record whole before anything of it is applied, sums a
// slot up for the slot lists and writes a record so that a failed write
// changes nothing, neither on disk nor in memory.
//
// A record written when chapter titles carried the year counter ("第0話" in
// the first winter) shows and restores its title with the winter's number.
//
// A record with "used" whose shape is wrong (a key of the wrong kind, no
// scenario, a scenario the pack lacks, a cursor outside it, a picture or
// track the pack lacks) is damaged: it is never applied, the lists show it
// as damaged, and its file is kept. A record whose scenario the pack cannot
// give now (written over since it was opened, or a failed read) is no such
// record: its slot shows its title and date, and it cannot be loaded while
// the pack cannot be read.
class SaveSlots {
public:
    static constexpr int kSlots = 81;
    static constexpr int kSlotsPerPage = 9;
    static constexpr int kPages = 9;
    static inline const std::string kRecordPrefix = "SAVEDATA";

    // PackUnavailable: a record whole as far as it can be checked, whose
    // scenario the pack cannot give now.
    enum class Status { Empty, Used, Damaged, PackUnavailable };

    // What a slot list shows of a record.
    struct Summary {
        Status status = Status::Empty;
        std::string title;
        std::string date;
        // Why the record is damaged, or why the pack cannot give its
        // scenario; empty otherwise.
        std::string problem;
        // PackUnavailable because the pack changed since it was opened.
        bool packChanged = false;
    };

    // A record's values, checked and converted, ready to apply.
    struct Contents {
        std::string novelTitle;
        std::int32_t year = 0;
        std::int32_t nChoose[5] = {0, 0, 0, 0, 0};
        std::optional<std::vector<std::string>> logMessages;
        bool bActive = false, bWait = false, bSelect = false;
        std::string script;
        std::int32_t index = -1;
    };

    static bool isSlot(int slot) { return slot >= 1 && slot <= kSlots; }
    // "SAVEDATA" and the slot number in decimal.
    static std::string recordName(int slot);

    // The record's contents, or the reason it cannot be applied (the text
    // names the key and what is wrong). A record without "used" is refused as
    // empty.
    static std::optional<Contents> check(const gx::Dynamic& record, std::string* problem = nullptr);
    // Whether a record marks its slot as holding a save (the key only has to
    // be present).
    static bool isUsed(const gx::Dynamic& record) { return record.isObject() && record.has("used"); }

    // Reads the slot's record and sums it up. A record file that could not
    // be read at all (set aside by the store) counts as damaged for the rest
    // of the run.
    static Summary summarize(int slot);
    // Reads and checks the slot's record; the reason goes to problem.
    static std::optional<Contents> read(int slot, std::string* problem = nullptr);

    // Writes the slot: fill sets the keys on the stored record (keys it does
    // not set stay as they were), then the record is written. When the write
    // fails the record in memory is put back as it was, the file on disk is
    // untouched, and the answer is false with the reason in problem. A record
    // that was damaged is copied aside before it is overwritten.
    static bool write(int slot, const std::function<void(gx::Dynamic& record)>& fill,
                      std::string* problem = nullptr);

    // The slot list's date form: local time as "%Y-%m-%d %H:%M:%S".
    static std::string formatDate(std::time_t time);
    // The clock used for "date"; tests may replace it.
    static inline std::function<std::time_t()> clock;
    static std::string now();
};

} // namespace game
