/*
 * Checks, sums up and writes the save-slot records kept in the local shared-object store. Every
 * entry point opens "SAVEDATA<n>" through storeRecord, and checkRecord walks the record key by
 * key. Each fault throws Refused with a message that names the key, so checking stops at the first
 * fault. checkWhole turns that throw into a reason string and keeps a scenario the pack cannot
 * read apart, as a PackGap, rather than counting it as damage. check and read accept only records
 * that can be applied now; summarize uses the gap to show PackUnavailable, and write rolls the
 * in-memory record back when the flush fails.
 */
#include "game/novel/system/SaveSlots.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include "game/MyAssets.h"
#include "game/PackUnreadable.h"
#include "game/novel/NovelScript.h"
#include "gx/util/GxNumber.h"
#include "platform/data/SharedObject.h"
#include "platform/system/PlatformError.h"
#include "platform/system/Report.h"

namespace game {

namespace {

using gx::Dynamic;

// Thrown inside check with the reason a record is refused.
struct Refused {
    std::string why;
};

// Every check helper ends here on a fault, so checkRecord stops at the first bad key and
// checkWhole is the only place that catches it.
[[noreturn]] void refuse(const std::string& why) { throw Refused{why}; }

std::string quoted(const std::string& key) { return "\"" + key + "\""; }

std::string kindOf(const Dynamic& v) { return Dynamic::kindName(v.kind()); }

// Chapters are numbered by winter as the player counts them, one ahead of the
// year counter ("第1話" in year 0). Records written while the scripts titled
// chapters with the counter itself carry a chapter number equal to their
// year: such a title is shown and restored with the winter's number.
std::string winterTitle(const std::string& title, std::int32_t year) {
    static const std::string kOpen = "第", kClose = "話";
    if (title.rfind(kOpen, 0) != 0) return title;
    const size_t close = title.find(kClose, kOpen.size());
    if (close == std::string::npos) return title;
    const std::string number = title.substr(kOpen.size(), close - kOpen.size());
    // The nine-digit cap keeps std::stoi inside int range. Example: title "第3話…" with year 3
    // becomes "第4話…"; with year 2, or with a non-digit between the marks, the title is returned
    // unchanged.
    if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(number) != year)
        return title;
    // The year is widened before adding one, so a year at the int32 maximum does not overflow.
    return kOpen + std::to_string(static_cast<std::int64_t>(year) + 1) + title.substr(close);
}

[[noreturn]] void wrongKind(const std::string& key, const Dynamic& v, const std::string& wanted) {
    refuse(quoted(key) + " is " + kindOf(v) + ", not " + wanted);
}

// An Int key: an int, or a whole double within the 32-bit range.
std::int32_t readInt(const std::string& key, const Dynamic& v) {
    // Example: 3.0 reads as 3. 3.5, 1e10, NaN and infinity fall through to the refusal.
    if (v.isInt()) return v.asInt();
    if (v.isFloat()) {
        double d = v.asNumber();
        if (std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<std::int32_t>::min() &&
            d <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(d);
    }
    wrongKind(key, v, "an int");
}

// A Bool key: true when present and not false or 0.
bool readBool(const std::string& key, const Dynamic& v) {
    if (v.isBool()) return v.asBool();
    // Any number counts, so 0 and 0.0 read as false and 2 reads as true; strings and null are
    // refused.
    if (v.isNumber()) return v.asNumber() != 0;
    wrongKind(key, v, "a bool");
}

// The answer refers into v; callers that keep it, like the novelTitle and script fields, copy it
// into Contents.
const std::string& readString(const std::string& key, const Dynamic& v) {
    if (!v.isString()) wrongKind(key, v, "a string");
    return v.asString();
}

// A key that may be missing or null; otherwise of the kind given.
bool present(const Dynamic& record, const std::string& key) { return record.has(key) && !record.get(key).isNull(); }

void needNumber(const std::string& key, const Dynamic& v) {
    // Ints and floats both pass, but NaN and infinities are refused.
    if (!v.isNumber() || !std::isfinite(v.asNumber())) wrongKind(key, v, "a finite number");
}

void needAsset(const std::string& key, const std::string& id, const char* what) {
    // Only checks that the pack lists the id; the asset itself is not loaded.
    if (!MyAssets::has(id)) refuse(quoted(key) + " names the " + what + " \"" + id + "\", which the pack lacks");
}

// "color" is checked whenever the key exists, so a null color is refused; "source" and "alpha" go
// through present, so for them null is accepted.
void checkBackground(const Dynamic& record) {
    if (!record.has("background")) return;
    const Dynamic bg = record.get("background");
    if (!bg.isObject()) wrongKind("background", bg, "an object");
    if (bg.has("color")) readInt("background.color", bg.get("color"));
    if (present(bg, "source")) needAsset("background.source", readString("background.source", bg.get("source")), "picture");
    if (present(bg, "alpha")) needNumber("background.alpha", bg.get("alpha"));
}

// Each entry must be an object with a string "ch_id" and a "source" that the pack holds; "x", "y"
// and "scale" may be missing or null, otherwise they must be finite numbers.
void checkCharacters(const Dynamic& record) {
    if (!record.has("character")) return;
    const Dynamic list = record.get("character");
    if (!list.isArray()) wrongKind("character", list, "an array");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = "character[" + std::to_string(i) + "]";
        const Dynamic item = list.at(i);
        if (!item.isObject()) wrongKind(at, item, "an object");
        readString(at + ".ch_id", item.get("ch_id"));
        needAsset(at + ".source", readString(at + ".source", item.get("source")), "picture");
        for (const char* key : {"x", "y", "scale"})
            if (present(item, key)) needNumber(at + "." + key, item.get(key));
    }
}

// Answers the number of choices saved.
std::size_t checkLinkList(const Dynamic& record) {
    if (!record.has("linkList")) return 0;
    const Dynamic links = record.get("linkList");
    if (!links.isObject()) wrongKind("linkList", links, "an object");
    if (present(links, "lastId")) readString("linkList.lastId", links.get("lastId"));
    if (!present(links, "lastLinks")) return 0;
    const Dynamic list = links.get("lastLinks");
    if (!list.isArray()) wrongKind("linkList.lastLinks", list, "an array");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = "linkList.lastLinks[" + std::to_string(i) + "]";
        const Dynamic item = list.at(i);
        if (!item.isObject()) wrongKind(at, item, "an object");
        readString(at + ".id", item.get("id"));
        readString(at + ".label", item.get("label"));
    }
    // Only reached once every entry has passed, so this count is a count of valid choices.
    return list.size();
}

void checkTextWindow(const Dynamic& record) {
    // Unlike the background, "name" and "text" use has, so a null value for either is refused.
    if (!record.has("textwindow")) return;
    const Dynamic tw = record.get("textwindow");
    if (!tw.isObject()) wrongKind("textwindow", tw, "an object");
    if (tw.has("name")) readString("textwindow.name", tw.get("name"));
    if (tw.has("text")) readString("textwindow.text", tw.get("text"));
}

void checkSound(const Dynamic& record) {
    // A null "source" is accepted (no track); "loopTiming" and "playing" are refused when null
    // because they use has.
    if (!record.has("sound")) return;
    const Dynamic sound = record.get("sound");
    if (!sound.isObject()) wrongKind("sound", sound, "an object");
    if (present(sound, "source")) needAsset("sound.source", readString("sound.source", sound.get("source")), "track");
    if (sound.has("loopTiming")) needNumber("sound.loopTiming", sound.get("loopTiming"));
    if (sound.has("playing")) readBool("sound.playing", sound.get("playing"));
}

// Why the pack could not give the scenario a record names; the record itself
// may still be whole.
struct PackGap {
    // Set when NovelScript threw PackUnreadable; the cursor check is then skipped.
    bool unreadable = false;
    // Copied from PackUnreadable::changed(); summarize shows it as packChanged.
    bool changed = false;
    std::string why;
};

// Order: the record's shape and "used", the list-only keys, values converted into Contents, the
// scenario and its cursor, the sub-records, and last the choice consistency check.
SaveSlots::Contents checkRecord(const Dynamic& record, PackGap& gap) {
    if (!record.isObject()) refuse("the record is " + kindOf(record) + ", not an object");
    // Only the key's presence matters; its value is never read.
    if (!record.has("used")) refuse("the slot holds no save (no \"used\")");
    SaveSlots::Contents c;
    // Shown in the lists only, but of the kind written.
    for (const char* key : {"date", "title"})
        if (record.has(key)) readString(key, record.get(key));
    if (record.has("novelTitle")) c.novelTitle = readString("novelTitle", record.get("novelTitle"));
    if (record.has("year")) c.year = readInt("year", record.get("year"));
    // Runs after "year" is read, so a record without "year" uses 0. Example: "第0話" with no year
    // becomes "第1話".
    c.novelTitle = winterTitle(c.novelTitle, c.year);
    // Keys "nChoose01" to "nChoose05" go to nChoose[0] to nChoose[4]; missing ones stay 0.
    for (int i = 0; i < 5; ++i) {
        const std::string key = "nChoose0" + std::to_string(i + 1);
        if (record.has(key)) c.nChoose[i] = readInt(key, record.get(key));
    }
    // When the key is absent, logMessages stays nullopt, which tells "no log saved" apart from an
    // empty list.
    if (record.has("logMessages")) {
        const Dynamic list = record.get("logMessages");
        if (!list.isArray()) wrongKind("logMessages", list, "an array");
        std::vector<std::string> log;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Dynamic item = list.at(i);
            // Each entry is read as text.
            if (item.isString()) log.push_back(item.asString());
            else if (item.isInt()) log.push_back(std::to_string(item.asInt()));
            else if (item.isFloat()) log.push_back(gx::numberToString(item.asNumber()));
            else if (item.isBool()) log.push_back(item.asBool() ? "true" : "false");
            else wrongKind("logMessages[" + std::to_string(i) + "]", item, "a string");
        }
        c.logMessages = std::move(log);
    }
    // Absent flags keep their false defaults.
    if (record.has("bActive")) c.bActive = readBool("bActive", record.get("bActive"));
    if (record.has("bWait")) c.bWait = readBool("bWait", record.get("bWait"));
    if (record.has("bSelect")) c.bSelect = readBool("bSelect", record.get("bSelect"));

    if (!record.has("script")) refuse("\"script\" is missing");
    c.script = readString("script", record.get("script"));
    // Without "index" the cursor stays -1.
    if (record.has("index")) c.index = readInt("index", record.get("index"));
    int length = 0;
    try {
        // getLength loads the scenario. When the pack cannot give it, length stays 0 and the gap
        // switches off the range check below.
        length = NovelScript(c.script).getLength();
    } catch (const PackUnreadable& e) {
        // The cursor cannot be checked against it; the rest of the record can.
        gap = PackGap{true, e.changed(), e.what()};
    } catch (const std::exception& e) {
        // Any other failure means the scenario itself is unusable, so the record counts as
        // damaged, not as a pack gap.
        refuse("\"script\" names the scenario \"" + c.script + "\", which cannot be played: " + e.what());
    }
    // The valid range is -1 to length-1. Example: with 120 lines, 120 is refused and -1 passes;
    // with length 0, only -1 passes.
    if (!gap.unreadable && (c.index < -1 || c.index >= length))
        refuse("\"index\" " + std::to_string(c.index) + " is outside the scenario \"" + c.script + "\" (-1 to " +
               std::to_string(length - 1) + ")");

    // The sub-records are checked even when the scenario is missing, so a pack gap never hides a
    // broken picture or track.
    checkBackground(record);
    checkCharacters(record);
    const std::size_t choices = checkLinkList(record);
    checkTextWindow(record);
    checkSound(record);
    // Waiting for a choice with nothing to click would never go on.
    if (c.bSelect && choices == 0) refuse("\"bSelect\" is set, but \"linkList\" holds no choice");
    return c;
}

// Only platform::Error becomes a null answer with its reason; other exceptions pass through to the
// caller.
std::shared_ptr<platform::SharedObject> storeRecord(int slot, std::string* problem) {
    try {
        return platform::SharedObject::getLocal(SaveSlots::recordName(slot));
    } catch (const platform::Error& e) {
        if (problem) *problem = e.what();
        return nullptr;
    }
}

// Puts an object's fields back as another object holds them, in place, so
// that every holder of the object sees the old record again.
void replaceFields(Dynamic& target, const Dynamic& source) {
    // All keys are removed first, so keys that fill added and the backup lacks are gone too.
    for (const std::string& key : target.keys()) target.remove(key);
    for (const std::string& key : source.keys()) target.set(key, source.get(key));
}

// The record's contents, or nothing with the reason in `why`. A whole record
// whose scenario the pack cannot give now answers its contents with `gap`
// filled and the reason it cannot be loaded in `why`.
std::optional<SaveSlots::Contents> checkWhole(const gx::Dynamic& record, std::string& why, PackGap& gap) {
    // On a pack gap, why is filled even though contents are returned, so callers must tell the
    // cases apart by gap, not by why.
    try {
        auto contents = checkRecord(record, gap);
        if (gap.unreadable) why = "it cannot be loaded now: " + gap.why;
        return contents;
    } catch (const Refused& r) {
        // Clears a gap recorded before the refusal, so a refused record never reads as
        // PackUnavailable.
        gap = PackGap{};
        why = r.why;
    }
    return std::nullopt;
}

// Only a record that can be applied now.
std::optional<SaveSlots::Contents> checkLoadable(const gx::Dynamic& record, std::string& why) {
    PackGap gap;
    auto contents = checkWhole(record, why, gap);
    // A pack gap becomes a refusal here, keeping the "cannot be loaded now" reason that checkWhole
    // wrote.
    if (gap.unreadable) return std::nullopt;
    return contents;
}

} // namespace

// Example: slot 7 gives "SAVEDATA7".
std::string SaveSlots::recordName(int slot) { return kRecordPrefix + std::to_string(slot); }

std::optional<SaveSlots::Contents> SaveSlots::check(const gx::Dynamic& record, std::string* problem) {
    std::string why;
    auto contents = checkLoadable(record, why);
    // The reason is written only on refusal; on success *problem is left as it was.
    if (!contents && problem) *problem = why;
    return contents;
}

std::optional<SaveSlots::Contents> SaveSlots::read(int slot, std::string* problem) {
    // Valid slots are 1 to 81.
    if (!isSlot(slot)) {
        if (problem) *problem = "there is no slot " + std::to_string(slot);
        return std::nullopt;
    }
    auto stored = storeRecord(slot, problem);
    if (!stored) return std::nullopt;
    // A file the store could not read has no "used" and carries a damage report; that report
    // becomes the reason. An empty slot falls through and is refused as holding no save.
    if (!isUsed(stored->data) && !stored->damageReport().empty()) {
        if (problem) *problem = stored->damageReport();
        return std::nullopt;
    }
    std::string why;
    auto contents = checkLoadable(stored->data, why);
    // The record name is prefixed so the message says which slot failed.
    if (!contents && problem) *problem = "\"" + recordName(slot) + "\": " + why;
    return contents;
}

// Never fails outward: an invalid slot or an unusable store answers an Empty summary.
SaveSlots::Summary SaveSlots::summarize(int slot) {
    Summary s;
    if (!isSlot(slot)) return s;
    std::string problem;
    auto stored = storeRecord(slot, &problem);
    if (!stored) {
        // A store that cannot be used has nothing to show.
        return s;
    }
    const Dynamic& record = stored->data;
    if (!isUsed(record)) {
        if (!stored->damageReport().empty()) {
            s.status = Status::Damaged;
            s.problem = stored->damageReport();
        }
        return s;
    }
    // The date is shown as stored, or empty when it is not text.
    s.date = record.get("date").toStr("");
    const Dynamic title = record.get("title");
    // A non-string title is still shown: null as "null", anything else through debugString.
    s.title = title.isString() ? title.asString() : (title.isNull() ? std::string("null") : title.debugString());
    std::string why;
    PackGap gap;
    // The status is chosen here. Contents with a gap give PackUnavailable, contents alone give
    // Used, and a refusal gives Damaged with the reason.
    if (auto contents = checkWhole(record, why, gap)) {
        s.status = gap.unreadable ? Status::PackUnavailable : Status::Used;
        // The title is renumbered with the checked year, matching what a load would restore.
        s.title = winterTitle(s.title, contents->year);
        if (gap.unreadable) {
            s.problem = "\"" + recordName(slot) + "\": " + why;
            s.packChanged = gap.changed;
        }
    } else {
        s.status = Status::Damaged;
        s.problem = "\"" + recordName(slot) + "\": " + why;
    }
    return s;
}

bool SaveSlots::write(int slot, const std::function<void(gx::Dynamic& record)>& fill, std::string* problem) {
    if (!isSlot(slot)) {
        if (problem) *problem = "there is no slot " + std::to_string(slot);
        return false;
    }
    // Taken before the store is opened, because the copy-aside below depends on whether the old
    // record was damaged.
    const Summary before = summarize(slot);
    auto stored = storeRecord(slot, problem);
    if (!stored) return false;
    Dynamic& record = stored->data;
    // What a damaged record held stays on disk beside the new one.
    if (before.status == Status::Damaged && isUsed(record)) {
        std::error_code ec;
        const std::string aside = platform::SharedObject::damagedName(stored->path());
        // copy_options::none makes the copy fail when the aside file already exists. Errors go to
        // ec instead of throwing, and a report is made only when the copy succeeded.
        std::filesystem::copy_file(stored->path(), aside, std::filesystem::copy_options::none, ec);
        if (!ec) platform::report("Save", "The damaged record \"" + recordName(slot) + "\" was kept as " + aside);
    }
    const Dynamic backup = record.clone();
    fill(record);
    bool written = false;
    try {
        // Only FLUSHED counts as written; any other status gives "the write did not finish".
        written = stored->flush() == platform::SharedObjectFlushStatus::FLUSHED;
        if (!written && problem) *problem = "the write did not finish";
    } catch (const std::exception& e) {
        if (problem) *problem = e.what();
    }
    // The fields are restored in place rather than the Dynamic being reassigned, so anything
    // already holding stored->data sees the old record again.
    if (!written) replaceFields(record, backup);
    return written;
}

std::string SaveSlots::formatDate(std::time_t time) {
    std::tm local{};
    // localtime_r is the POSIX thread-safe form; the 19-character result fits in the 32-byte
    // buffer.
    localtime_r(&time, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// Uses the replaceable clock when one is set, otherwise the system time.
std::string SaveSlots::now() { return formatDate(clock ? clock() : std::time(nullptr)); }

} // namespace game
