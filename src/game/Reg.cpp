#include "game/Reg.h"

#include "gx/util/GxSave.h"
#include "gx/util/GxTrace.h"

#include <cmath>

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
    if (v.isInt()) out = v.asInt();
    else if (v.isFloat() && std::isfinite(v.asNumber()) && std::fabs(v.asNumber()) < 2147483648.0)
        out = static_cast<std::int32_t>(std::trunc(v.asNumber()));
    else if (v.isBool()) out = v.asBool() ? 1 : 0;
}

void readBool(const gx::Dynamic& v, bool& out) {
    if (v.isBool()) out = v.asBool();
    else if (v.isNumber()) out = v.asNumber() != 0;
}

bool flushChecked(gx::GxSave& save, const char* what) {
    bool ok = save.flush();
    if (!ok) gx::GxTrace::trace(std::string("Could not write the record \"") + what + "\"; it will be written again at the next save");
    return ok;
}

} // namespace

void Reg::staticSetup() {
    messageSpeeds = {0.096, 0.08, 0.064, 0.048, 0.032, 0.024, 0.016, 0.008, 0.001, 0.001};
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
        return f;
    }();
    return s;
}

double Reg::getMessageSpeed() {
    if (messageSpeedLevel < 1) return 0.016;
    if (messageSpeedLevel > 9) return 0.096;
    return messageSpeeds[static_cast<std::size_t>(messageSpeedLevel - 1)];
}

void Reg::addLogMessage(const std::string& text) {
    logMessages.insert(logMessages.begin(), text);
    if (static_cast<int>(logMessages.size()) > LOG_CAP) logMessages.pop_back();
}

void Reg::appendHeadLogMessage(const std::string& text) {
    if (logMessages.empty())
        logMessages.push_back(text);
    else
        logMessages[0] += text;
}

std::string Reg::readKey(const std::string& scenario, std::int32_t index) {
    return scenario + "#" + std::to_string(index);
}

void Reg::alreadyRead(const std::string& scenario, std::int32_t index) { alreadys[readKey(scenario, index)] = true; }

bool Reg::canSkip(const std::string& scenario, std::int32_t index) {
    return alreadys.count(readKey(scenario, index)) != 0;
}

void Reg::loadSystemData() {
    gx::GxSave save;
    if (!save.bind("SYSTEMDATA")) return;
    gx::Dynamic d = save.data;
    if (!d.isObject()) return;
    readInt(d.get("musicVolumeLevel"), musicVolumeLevel);
    readInt(d.get("seVolumeLevel"), seVolumeLevel);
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
    title = DEFAULT_TITLE;
    year = 0;
    nChoose01 = nChoose02 = nChoose03 = nChoose04 = nChoose05 = 0;
}

} // namespace game
