/*
 * Keeps the game's registry statics. It resets them for a new run and exposes them by name through
 * a GxStaticFields table of getters and setters. It loads and saves two records: SYSTEMDATA for
 * settings and flags, and READ for the already-read marks. Readers of saved data are lenient: a
 * value of the wrong kind leaves the field as it was, and flag lists are fitted to their fixed
 * lengths. Setters by name are stricter for lists and pass bad values to invalidFieldValue. The
 * level travels by name as a function value, kept in a table of weak handles.
 */
#include "game/Reg.h"

#include "gx/util/GxSave.h"
#include "gx/util/GxTrace.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace game {

namespace {

// Reads an array of booleans of a fixed length: shorter arrays are padded
// with false, longer ones cut; anything but an array leaves the flags as
// they are.
void readFlags(const gx::Dynamic& v, std::vector<bool>& flags, std::size_t length) {
    if (!v.isArray()) return;
    std::vector<bool> out(length, false);
    for (std::size_t i = 0; i < length && i < v.size(); ++i) {
        gx::Dynamic e = v.at(i);
        // Numbers count as true when nonzero, and any other kind reads as false. Example: [true,
        // 0, 2] with length 4 gives true, false, true, false.
        out[i] = e.isBool() ? e.asBool() : e.isNumber() ? e.asNumber() != 0 : false;
    }
    flags = std::move(out);
}

gx::Dynamic writeFlags(const std::vector<bool>& flags) {
    auto a = gx::Dynamic::array();
    for (bool b : flags) a.push(b);
    return a;
}

void readInt(const gx::Dynamic& v, std::int32_t& out) {
    // A float is truncated toward zero only when it is finite and inside the int32 range: 7.9
    // reads 7, -2.5 reads -2, and 3e9 leaves out unchanged. Booleans read 1 or 0, and any other
    // kind leaves out as it was.
    if (v.isInt()) out = v.asInt();
    else if (v.isFloat() && std::isfinite(v.asNumber()) && std::fabs(v.asNumber()) < 2147483648.0)
        out = static_cast<std::int32_t>(std::trunc(v.asNumber()));
    else if (v.isBool()) out = v.asBool() ? 1 : 0;
}

void readBool(const gx::Dynamic& v, bool& out) {
    // A number reads as nonzero; any other kind keeps the old value.
    if (v.isBool()) out = v.asBool();
    else if (v.isNumber()) out = v.asNumber() != 0;
}

bool flushChecked(gx::GxSave& save, const char* what) {
    // The flush result is returned so that the save methods pass failure on to their callers.
    bool ok = save.flush();
    if (!ok) gx::GxTrace::trace(std::string("Could not write the record \"") + what + "\"; it will be written again at the next save");
    return ok;
}

// The start values of the text speeds, for levels a shorter table lacks.
const double kStartSpeeds[] = {0.096, 0.08, 0.064, 0.048, 0.032, 0.024, 0.016, 0.008, 0.001, 0.001};

template <class T, class F>
std::vector<T> listOf(const gx::Dynamic& v, const std::string& name, F element) {
    if (!v.isArray()) gx::detail::invalidFieldValue(name, v);
    std::vector<T> out;
    // Elements go into a new list that the caller assigns only after the loop finishes.
    for (std::size_t i = 0; i < v.size(); ++i) out.push_back(element(v.at(i)));
    return out;
}

// A level handed out by name is a function value standing for it; writing
// that value back sets the same level again. Each level keeps one value.
struct LevelHandle {
    // Weak, so a handle never keeps a level alive; expired handles are pruned at the next
    // levelValue call.
    std::weak_ptr<TDLevel> level;
    gx::Dynamic value;
};
std::vector<LevelHandle>& levelHandles() {
    static std::vector<LevelHandle> handles;
    return handles;
}

gx::Dynamic levelValue(const std::shared_ptr<TDLevel>& level) {
    // A null level reads as an empty Dynamic, which levelOf maps back to null because it is not a
    // function.
    if (!level) return gx::Dynamic();
    auto& handles = levelHandles();
    // Dropping expired handles first keeps the list bounded by the live levels.
    std::erase_if(handles, [](const LevelHandle& h) { return h.level.expired(); });
    for (const auto& h : handles)
        if (h.level.lock() == level) return h.value;
    // The function does nothing; only its identity matters, compared with == in levelOf. Returning
    // the stored value makes two reads of the same level compare equal.
    gx::Dynamic value = gx::Dynamic::function([](const std::vector<gx::Dynamic>&) { return gx::Dynamic(); });
    handles.push_back({level, value});
    return value;
}

std::shared_ptr<TDLevel> levelOf(const gx::Dynamic& v) {
    // A non-function, or a function not handed out here, sets the level to null.
    if (!v.isFunction()) return nullptr;
    for (const auto& h : levelHandles())
        if (h.value == v) return h.level.lock();
    return nullptr;
}

// The statics that are lists, maps or the level. A value of another kind
// written into `alreadys` or `level` leaves it empty; the lists refuse it.
void addListStatics(gx::GxStaticFields& f) {
    auto& t = f.table();
    t.add(
        "messageSpeeds",
        [](gx::GxFields&) {
            auto a = gx::Dynamic::array();
            for (double d : Reg::messageSpeeds) a.push(d);
            return a;
        },
        [](gx::GxFields&, const gx::Dynamic& v) {
            // The whole table is replaced, so a shorter table falls back to kStartSpeeds in
            // getMessageSpeed.
            Reg::messageSpeeds = listOf<double>(v, "messageSpeeds", [&](const gx::Dynamic& e) {
                if (!e.isNumber()) gx::detail::invalidFieldValue("messageSpeeds", e);
                return e.asNumber();
            });
        });
    t.add(
        "level", [](gx::GxFields&) { return levelValue(Reg::level); },
        [](gx::GxFields&, const gx::Dynamic& v) { Reg::level = levelOf(v); });
    // Each flag list gets a getter and a setter bound to its pointer and fixed length. Unlike
    // loading, a non-array goes to invalidFieldValue, and readFlags pads or cuts the array.
    auto flags = [&t](const std::string& name, std::vector<bool>* flags, std::size_t length) {
        t.add(
            name, [flags](gx::GxFields&) { return writeFlags(*flags); },
            [flags, name, length](gx::GxFields&, const gx::Dynamic& v) {
                if (!v.isArray()) gx::detail::invalidFieldValue(name, v);
                readFlags(v, *flags, length);
            });
    };
    flags("bEndingFlags", &Reg::bEndingFlags, Reg::ENDING_FLAGS);
    flags("bTDClearFlags", &Reg::bTDClearFlags, Reg::TD_CLEAR_FLAGS);
    t.add(
        "alreadys",
        [](gx::GxFields&) {
            auto m = gx::Dynamic::object();
            for (const auto& [k, v] : Reg::alreadys) m.set(k, v);
            return m;
        },
        [](gx::GxFields&, const gx::Dynamic& v) {
            // Only the keys count: every key present becomes a mark set to true, whatever its
            // value.
            std::map<std::string, bool> marks;
            if (v.isObject())
                for (const auto& k : v.keys()) marks[k] = true;
            Reg::alreadys = std::move(marks);
        });
    t.add(
        "logMessages",
        [](gx::GxFields&) {
            auto a = gx::Dynamic::array();
            for (const auto& m : Reg::logMessages) a.push(m);
            return a;
        },
        [](gx::GxFields&, const gx::Dynamic& v) {
            Reg::logMessages = listOf<std::string>(v, "logMessages", [](const gx::Dynamic& e) {
                if (!e.isString()) gx::detail::invalidFieldValue("logMessages", e);
                return e.asString();
            });
        });
}

} // namespace

void Reg::staticSetup() {
    // The speed table is restored from kStartSpeeds because it can be replaced by name.
    messageSpeeds.assign(std::begin(kStartSpeeds), std::end(kStartSpeeds));
    level.reset();
    seVolumeLevel = 7;
    musicVolumeLevel = 8;
    messageSpeedLevel = 7;
    bEndingFlags.assign(ENDING_FLAGS, false);
    bClear = false;
    bTDClearFlags.assign(TD_CLEAR_FLAGS, false);
    bTDSkipMode = false;
    bTDMoneyMoneyMode = false;
    alreadys.clear();
    title = DEFAULT_TITLE;
    year = 0;
    nChoose01 = nChoose02 = nChoose03 = nChoose04 = nChoose05 = 0;
    logMessages.clear();
}

gx::GxStaticFields& Reg::statics() {
    // Built once on the first call, as a function-local static. Scalar fields bind by address, and
    // the lists and the level use custom getters and setters.
    static gx::GxStaticFields s = [] {
        gx::GxStaticFields f;
        f.variable("seVolumeLevel", &Reg::seVolumeLevel)
            .variable("musicVolumeLevel", &Reg::musicVolumeLevel)
            .variable("messageSpeedLevel", &Reg::messageSpeedLevel)
            .variable("bClear", &Reg::bClear)
            .variable("bTDSkipMode", &Reg::bTDSkipMode)
            .variable("bTDMoneyMoneyMode", &Reg::bTDMoneyMoneyMode)
            .variable("title", &Reg::title)
            .variable("year", &Reg::year)
            .variable("nChoose01", &Reg::nChoose01)
            .variable("nChoose02", &Reg::nChoose02)
            .variable("nChoose03", &Reg::nChoose03)
            .variable("nChoose04", &Reg::nChoose04)
            .variable("nChoose05", &Reg::nChoose05);
        addListStatics(f);
        return f;
    }();
    return s;
}

double Reg::getMessageSpeed() {
    // Example: level 5 reads index 4, which is 0.032 in the start table. Level 0 gives 0.016 and
    // level 12 gives 0.096, fixed values that do not depend on the table.
    if (messageSpeedLevel < 1) return 0.016;
    if (messageSpeedLevel > 9) return 0.096;
    // The table can be replaced by name; a level it lacks keeps its start value.
    auto i = static_cast<std::size_t>(messageSpeedLevel - 1);
    // i is at most 8 here, inside the ten-entry start table, so the fallback index is always
    // valid.
    return i < messageSpeeds.size() ? messageSpeeds[i] : kStartSpeeds[i];
}

void Reg::addLogMessage(const std::string& text) {
    // Newest first: the text goes in at the front, and once the log passes LOG_CAP the oldest
    // entry, at the back, is dropped.
    logMessages.insert(logMessages.begin(), text);
    if (static_cast<int>(logMessages.size()) > LOG_CAP) logMessages.pop_back();
}

void Reg::appendHeadLogMessage(const std::string& text) {
    // Extends the newest entry, at index 0; with an empty log the text becomes the first entry.
    if (logMessages.empty())
        logMessages.push_back(text);
    else
        logMessages[0] += text;
}

std::string Reg::readKey(const std::string& scenario, std::int32_t index) {
    // Example: scenario "ch1" and index 12 give the key "ch1#12".
    return scenario + "#" + std::to_string(index);
}

void Reg::alreadyRead(const std::string& scenario, std::int32_t index) { alreadys[readKey(scenario, index)] = true; }

bool Reg::canSkip(const std::string& scenario, std::int32_t index) {
    // Only the key's presence counts; the stored value is not read.
    return alreadys.count(readKey(scenario, index)) != 0;
}

void Reg::loadSystemData() {
    gx::GxSave save;
    // A record that cannot be opened, or data that is not an object, leaves every setting as it
    // was.
    if (!save.bind("SYSTEMDATA")) return;
    gx::Dynamic d = save.data;
    if (!d.isObject()) return;
    readInt(d.get("musicVolumeLevel"), musicVolumeLevel);
    readInt(d.get("seVolumeLevel"), seVolumeLevel);
    // The sliders cover 0 to 10; a level outside would play louder than full
    // (or below silence) and be written back as it was.
    musicVolumeLevel = std::clamp<std::int32_t>(musicVolumeLevel, 0, 10);
    seVolumeLevel = std::clamp<std::int32_t>(seVolumeLevel, 0, 10);
    // messageSpeedLevel is not clamped; getMessageSpeed handles levels outside 1 to 9.
    readInt(d.get("messageSpeedLevel"), messageSpeedLevel);
    readFlags(d.get("bEndingFlags"), bEndingFlags, ENDING_FLAGS);
    readBool(d.get("bClear"), bClear);
    readBool(d.get("bTDSkipMode"), bTDSkipMode);
    readBool(d.get("bTDMoneyMoneyMode"), bTDMoneyMoneyMode);
    readFlags(d.get("bTDClearFlags"), bTDClearFlags, TD_CLEAR_FLAGS);
}

bool Reg::saveSystemData() {
    gx::GxSave save;
    if (!save.bind("SYSTEMDATA")) {
        gx::GxTrace::trace("Could not open the record \"SYSTEMDATA\"");
        return false;
    }
    gx::Dynamic d = save.data;
    d.set("musicVolumeLevel", musicVolumeLevel);
    d.set("seVolumeLevel", seVolumeLevel);
    d.set("messageSpeedLevel", messageSpeedLevel);
    d.set("bEndingFlags", writeFlags(bEndingFlags));
    d.set("bClear", bClear);
    d.set("bTDSkipMode", bTDSkipMode);
    d.set("bTDMoneyMoneyMode", bTDMoneyMoneyMode);
    d.set("bTDClearFlags", writeFlags(bTDClearFlags));
    return flushChecked(save, "SYSTEMDATA");
}

void Reg::loadAlreadies() {
    gx::GxSave save;
    if (!save.bind("READ")) return;
    // Anything but an object under "alreadys" keeps the current marks; keys become marks and their
    // values are ignored.
    gx::Dynamic v = save.data.get("alreadys");
    if (!v.isObject()) return;
    std::map<std::string, bool> marks;
    for (const auto& k : v.keys()) marks[k] = true;
    alreadys = std::move(marks);
}

bool Reg::saveAlreadies() {
    gx::GxSave save;
    if (!save.bind("READ")) {
        gx::GxTrace::trace("Could not open the record \"READ\"");
        return false;
    }
    auto m = gx::Dynamic::object();
    for (const auto& [k, v] : alreadys) m.set(k, v);
    save.data.set("alreadys", m);
    return flushChecked(save, "READ");
}

void Reg::resetStory() {
    // Resets only the story's title, year and choices; settings, flags, read marks and the log
    // stay.
    title = DEFAULT_TITLE;
    year = 0;
    nChoose01 = nChoose02 = nChoose03 = nChoose04 = nChoose05 = 0;
}

} // namespace game
