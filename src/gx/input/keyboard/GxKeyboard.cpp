/*
 * Keeps one GxKey per known code, indexed by code, plus a name-to-code table and a native
 * correction table, all built in the constructor. Each key event corrects its code first and then
 * moves the key's current state. update settles each key once per step, using last to tell whether
 * a step has seen a change. A release that comes before any step saw its press is held back with
 * releasePending. record and playback copy the current states for replays.
 */
#include "gx/input/keyboard/GxKeyboard.h"

#include <algorithm>

#include "gx/GxG.h"
#include "gx/system/frontEnds/SoundFrontEnd.h"
#include "platform/events/KeyboardEvent.h"

namespace gx {

namespace {

struct KeyRow {
    const char* name;
    int32_t code;
};

// The keys in the order they are added; NUMPADSLASH follows SLASH, so the
// shared slot 191 holds the record named "NUMPADSLASH".
const KeyRow kKeyTable[] = {
    {"A", 65}, {"B", 66}, {"C", 67}, {"D", 68}, {"E", 69}, {"F", 70}, {"G", 71}, {"H", 72}, {"I", 73},
    {"J", 74}, {"K", 75}, {"L", 76}, {"M", 77}, {"N", 78}, {"O", 79}, {"P", 80}, {"Q", 81}, {"R", 82},
    {"S", 83}, {"T", 84}, {"U", 85}, {"V", 86}, {"W", 87}, {"X", 88}, {"Y", 89}, {"Z", 90},
    {"ZERO", 48}, {"ONE", 49}, {"TWO", 50}, {"THREE", 51}, {"FOUR", 52}, {"FIVE", 53}, {"SIX", 54},
    {"SEVEN", 55}, {"EIGHT", 56}, {"NINE", 57},
    {"NUMPADZERO", 96}, {"NUMPADONE", 97}, {"NUMPADTWO", 98}, {"NUMPADTHREE", 99}, {"NUMPADFOUR", 100},
    {"NUMPADFIVE", 101}, {"NUMPADSIX", 102}, {"NUMPADSEVEN", 103}, {"NUMPADEIGHT", 104},
    {"NUMPADNINE", 105},
    {"PAGEUP", 33}, {"PAGEDOWN", 34}, {"HOME", 36}, {"END", 35}, {"INSERT", 45},
    {"F1", 112}, {"F2", 113}, {"F3", 114}, {"F4", 115}, {"F5", 116}, {"F6", 117}, {"F7", 118},
    {"F8", 119}, {"F9", 120}, {"F10", 121}, {"F11", 122}, {"F12", 123},
    {"ESCAPE", 27}, {"MINUS", 189}, {"PLUS", 187}, {"DELETE", 46}, {"BACKSPACE", 8}, {"LBRACKET", 219},
    {"RBRACKET", 221}, {"BACKSLASH", 220}, {"CAPSLOCK", 20}, {"SEMICOLON", 186}, {"QUOTE", 222},
    {"ENTER", 13}, {"SHIFT", 16}, {"COMMA", 188}, {"PERIOD", 190}, {"SLASH", 191}, {"NUMPADSLASH", 191},
    {"GRAVEACCENT", 192}, {"CONTROL", 17}, {"ALT", 18}, {"SPACE", 32}, {"UP", 38}, {"DOWN", 40},
    {"LEFT", 37}, {"RIGHT", 39}, {"TAB", 9}, {"PRINTSCREEN", 301},
    {"NUMPADMULTIPLY", 106}, {"NUMPADMINUS", 109}, {"NUMPADPLUS", 107}, {"NUMPADPERIOD", 110},
};

std::string upperCase(const std::string& s) {
    std::string out = s;
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// Character code, an underscore, then the key code: (0, 80) gives "0_80".
std::string correctionKey(int32_t charCode, int32_t keyCode) {
    return std::to_string(charCode) + "_" + std::to_string(keyCode);
}

} // namespace

GxKeyboard::GxKeyboard() {
    for (const KeyRow& row : kKeyTable) addKey(row.name, row.code);

    // Character and key code pairs that some native layers send for keys
    // whose key code is wrong; the value is the code to use instead.
    _nativeCorrection = {
        {"0_64", 45}, {"0_65", 35}, {"0_67", 34}, {"0_69", -1}, {"0_73", 33}, {"0_266", 46},
        {"123_222", 219}, {"125_187", 221}, {"126_233", 192},
    };
    // n = 0 maps "0_80" to 112 and n = 10 maps "0_90" to 122, the codes of F1 and F11 in the key
    // table.
    for (int32_t n = 0; n <= 10; ++n) _nativeCorrection[correctionKey(0, 80 + n)] = 112 + n;
    const int32_t digitKeys[] = {224, 38, 233, 34, 222, 40, 189, 232, 95, 231};
    for (int32_t n = 0; n < 10; ++n) _nativeCorrection[correctionKey(48 + n, digitKeys[n])] = 48 + n;
    // Digit characters with key codes 64 to 73 map to the numpad digit codes: "48_64" to 96, up to
    // "57_73" to 105.
    for (int32_t n = 0; n < 10; ++n) _nativeCorrection[correctionKey(48 + n, 64 + n)] = 96 + n;
    _nativeCorrection["43_75"] = 107;
    _nativeCorrection["45_77"] = 109;
    _nativeCorrection["47_79"] = 191;
    _nativeCorrection["46_78"] = 110;
    _nativeCorrection["42_74"] = 106;

    // The three status views hold no keyboard of their own; they read whichever one GxG.keys
    // holds.
    pressed = make<GxKeyList>(GxKey::PRESSED);
    justPressed = make<GxKeyList>(GxKey::JUST_PRESSED);
    justReleased = make<GxKeyList>(GxKey::JUST_RELEASED);
}

void GxKeyboard::postConstruct() {
    auto self = shared_from_this();
    _listeners.add(platform::KeyboardEvent::KEY_DOWN, self, &GxKeyboard::onKeyDown);
    _listeners.add(platform::KeyboardEvent::KEY_UP, self, &GxKeyboard::onKeyUp);
}

void GxKeyboard::addKey(const std::string& keyName, int32_t keyCode) {
    // Negative codes are skipped. A name added on a used code replaces that slot's record, while
    // both names keep their lookup entry, as SLASH and NUMPADSLASH do at 191.
    if (keyCode < 0) return;
    _keyLookup[keyName] = keyCode;
    if (_keyList.size() <= static_cast<size_t>(keyCode)) _keyList.resize(static_cast<size_t>(keyCode) + 1);
    _keyList[static_cast<size_t>(keyCode)] = std::make_shared<GxKey>(keyName);
}

bool GxKeyboard::checkKeyStatus(const NameList* keys, int32_t status) const {
    if (!keys || keys->empty()) return false;
    for (const std::string& name : *keys) {
        // Names are upper-cased here. An unknown name falls to code 0, which has no key, so it
        // tests false.
        auto it = _keyLookup.find(upperCase(name));
        int32_t code = it == _keyLookup.end() ? 0 : it->second;
        if (checkStatus(code, status)) return true;
    }
    return false;
}

int32_t GxKeyboard::getKeyCode(const std::string& keyName) const {
    auto it = _keyLookup.find(keyName);
    return it == _keyLookup.end() ? 0 : it->second;
}

std::vector<Ref<GxKey>> GxKeyboard::getIsDown() const {
    std::vector<Ref<GxKey>> down;
    for (const auto& key : _keyList) {
        if (key && key->current > GxKey::RELEASED) down.push_back(key);
    }
    return down;
}

std::string GxKeyboard::firstWith(int32_t state) const {
    for (const auto& key : _keyList) {
        // Matches the exact state in code order, so firstPressed skips a JUST_PRESSED key, unlike
        // checkStatus.
        if (key && key->current == state) return key->name;
    }
    return "";
}

bool GxKeyboard::inKeyArray(const NameList* keyArray, int32_t keyCode) const {
    if (!keyArray) return false;
    for (const std::string& name : *keyArray) {
        // "ANY" matches every code, even -1 or a code without a key; other names are compared
        // exactly, with no upper-casing.
        if (name == "ANY") return true;
        auto it = _keyLookup.find(name);
        if (it != _keyLookup.end() && it->second == keyCode) return true;
    }
    return false;
}

int32_t GxKeyboard::resolveKeyCode(int32_t charCode, int32_t keyCode) const {
    auto it = _nativeCorrection.find(correctionKey(charCode, keyCode));
    return it == _nativeCorrection.end() ? keyCode : it->second;
}

int32_t GxKeyboard::resolveKeyCode(const platform::KeyboardEvent& e) const {
    return resolveKeyCode(e.charCode, e.keyCode);
}

void GxKeyboard::updateKeyStates(int32_t keyCode, bool down) {
    if (static_cast<uint32_t>(keyCode) >= _keyList.size()) return;
    GxKey* key = _keyList[static_cast<size_t>(keyCode)].get();
    if (!key) return;
    if (key->current > GxKey::RELEASED) {
        key->current = down ? GxKey::PRESSED : GxKey::JUST_RELEASED;
    } else {
        key->current = down ? GxKey::JUST_PRESSED : GxKey::RELEASED;
    }
}

void GxKeyboard::onKeyDown(const platform::KeyboardEvent& e) {
    int32_t code = resolveKeyCode(e);
    // With the keyboard disabled, events change no state and trigger no hot keys.
    if (!enabled) return;
    // A corrected code of -1, as from the pair "0_69", fails this unsigned test and is dropped.
    if (static_cast<uint32_t>(code) >= _keyList.size()) return;
    GxKey* key = _keyList[static_cast<size_t>(code)].get();
    if (!key) return;
    if (key->releasePending) {
        // Tapped and pressed again before a step: held now, still just pressed.
        key->releasePending = false;
        return;
    }
    // A repeated down on a held key leaves it PRESSED; a first down gives JUST_PRESSED.
    key->current = key->current > GxKey::RELEASED ? GxKey::PRESSED : GxKey::JUST_PRESSED;
}

void GxKeyboard::onKeyUp(const platform::KeyboardEvent& e) {
    int32_t code = resolveKeyCode(e);
    if (!enabled) return;
    // Hot keys run before the key lookup, so codes with no key record still reach them.
    hotKeys(code);
    if (static_cast<uint32_t>(code) >= _keyList.size()) return;
    GxKey* key = _keyList[static_cast<size_t>(code)].get();
    if (!key) return;
    // update copies current into last, so a last other than JUST_PRESSED means no update has run
    // since this press.
    if (key->current == GxKey::JUST_PRESSED && key->last != GxKey::JUST_PRESSED) {
        // No step has seen this press yet: let one see it before the release.
        key->releasePending = true;
        return;
    }
    key->releasePending = false;
    key->current = key->current > GxKey::RELEASED ? GxKey::JUST_RELEASED : GxKey::RELEASED;
}

void GxKeyboard::hotKeys(int32_t code) {
    // With no sound front end there are no hot keys; otherwise the front end tests its key-name
    // lists against this code through inKeyArray.
    if (auto sound = GxG::sound) {
        sound->applySoundKeys([this, code](const NameList* list) { return inKeyArray(list, code); });
    }
}

void GxKeyboard::update() {
    for (const auto& slot : _keyList) {
        GxKey* key = slot.get();
        if (!key) continue;
        // Tap trace: down gives JUST_PRESSED with last RELEASED, and up sets the flag. The first
        // update only copies JUST_PRESSED into last. The second sees the flag and that last and
        // gives JUST_RELEASED. The third settles it to RELEASED.
        if (key->releasePending && key->last == GxKey::JUST_PRESSED) {
            key->releasePending = false;
            key->current = GxKey::JUST_RELEASED;
        } else if (key->last == GxKey::JUST_RELEASED && key->current == GxKey::JUST_RELEASED) {
            key->current = GxKey::RELEASED;
        } else if (key->last == GxKey::JUST_PRESSED && key->current == GxKey::JUST_PRESSED) {
            key->current = GxKey::PRESSED;
        }
        key->last = key->current;
    }
}

void GxKeyboard::reset() {
    for (const auto& key : _keyList) {
        if (!key) continue;
        // Pending releases are cleared too, so keys held when focus was lost do not stay down.
        key->current = GxKey::RELEASED;
        key->last = GxKey::RELEASED;
        key->releasePending = false;
    }
}

void GxKeyboard::destroy() {
    // The status views stay; read through this keyboard, they now answer false for every key.
    _keyList.clear();
    _keyLookup.clear();
}

std::optional<std::vector<CodeValuePair>> GxKeyboard::record() const {
    std::optional<std::vector<CodeValuePair>> data;
    // Codes from 256 up, such as PRINTSCREEN's 301, are never recorded.
    int32_t end = std::min<int32_t>(TOTAL, static_cast<int32_t>(_keyList.size()));
    for (int32_t code = 0; code < end; ++code) {
        const GxKey* key = _keyList[static_cast<size_t>(code)].get();
        if (!key || key->current == GxKey::RELEASED) continue;
        // The optional is made only when the first key is found, so an all-released keyboard
        // records nothing.
        if (!data) data.emplace();
        data->emplace_back(code, key->current);
    }
    return data;
}

void GxKeyboard::playback(const std::vector<CodeValuePair>& record) {
    for (const CodeValuePair& pair : record) {
        // Hand-made replay text may name codes without a key: skip them.
        if (static_cast<uint32_t>(pair.code) >= _keyList.size()) continue;
        GxKey* key = _keyList[static_cast<size_t>(pair.code)].get();
        if (!key) continue;
        // The value goes in unchecked and last is left as it was, so the next update settles it by
        // the usual rules.
        key->current = pair.value;
        key->releasePending = false;
    }
}

} // namespace gx
