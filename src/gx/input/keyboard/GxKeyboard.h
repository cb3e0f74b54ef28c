#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "gx/GxRef.h"
#include "gx/input/CodeValuePair.h"
#include "gx/input/GxStageListeners.h"
#include "gx/input/keyboard/GxKey.h"
#include "gx/input/keyboard/GxKeyList.h"
#include "gx/interfaces/IGxInput.h"

namespace platform {
class KeyboardEvent;
}

namespace gx {

// The engine's keyboard: one state record per known key code, changed by the
// stage's key events between steps and settled once per step, so every reader
// in a step sees the same states. Key-ups also drive the sound hot keys.
class GxKeyboard : public IGxInput, public std::enable_shared_from_this<GxKeyboard> {
public:
    // The codes that `record` and the status views' ANY scan.
    static constexpr int32_t TOTAL = 256;

protected:
    GX_MADE_BY_MAKE;
    GxKeyboard();

public:
    // Registers the stage listeners (needs the object to be shared).
    void postConstruct();

    bool enabled = true;
    Ref<GxKeyList> pressed;
    Ref<GxKeyList> justPressed;
    Ref<GxKeyList> justReleased;

    using NameList = std::vector<std::string>;

    bool anyPressed(const NameList* keys) const { return checkKeyStatus(keys, GxKey::PRESSED); }
    bool anyJustPressed(const NameList* keys) const { return checkKeyStatus(keys, GxKey::JUST_PRESSED); }
    bool anyJustReleased(const NameList* keys) const { return checkKeyStatus(keys, GxKey::JUST_RELEASED); }
    bool anyPressed(const NameList& keys) const { return anyPressed(&keys); }
    bool anyJustPressed(const NameList& keys) const { return anyJustPressed(&keys); }
    bool anyJustReleased(const NameList& keys) const { return anyJustReleased(&keys); }
    std::string firstPressed() const { return firstWith(GxKey::PRESSED); }
    std::string firstJustPressed() const { return firstWith(GxKey::JUST_PRESSED); }
    std::string firstJustReleased() const { return firstWith(GxKey::JUST_RELEASED); }

    // The key at that code exists and its state satisfies the status: equal,
    // or PRESSED asked of a JUST_PRESSED key, or RELEASED of a JUST_RELEASED one.
    bool checkStatus(int32_t keyCode, int32_t status) const {
        if (static_cast<uint32_t>(keyCode) >= _keyList.size()) return false;
        const GxKey* key = _keyList[static_cast<size_t>(keyCode)].get();
        if (!key) return false;
        int32_t s = key->current;
        return s == status || (status == GxKey::PRESSED && s == GxKey::JUST_PRESSED) ||
               (status == GxKey::RELEASED && s == GxKey::JUST_RELEASED);
    }
    bool checkKeyStatus(const NameList* keys, int32_t status) const;
    // The exact name's code; 0 (always an empty slot) for an unknown name.
    int32_t getKeyCode(const std::string& keyName) const;
    std::vector<Ref<GxKey>> getIsDown() const;
    // The list holds "ANY" or an exact name whose code equals keyCode.
    bool inKeyArray(const NameList* keyArray, int32_t keyCode) const;
    // The event's key code after the native correction table.
    int32_t resolveKeyCode(const platform::KeyboardEvent& e) const;
    int32_t resolveKeyCode(int32_t charCode, int32_t keyCode) const;

    void addKey(const std::string& keyName, int32_t keyCode);
    void updateKeyStates(int32_t keyCode, bool down);
    void onKeyDown(const platform::KeyboardEvent& e);
    void onKeyUp(const platform::KeyboardEvent& e);

    void update() override;
    void reset() override;
    void onFocus() override {}
    void onFocusLost() override { reset(); }
    void destroy() override;

    // Replay: every key 0..255 not RELEASED, or nothing (not an empty list).
    std::optional<std::vector<CodeValuePair>> record() const;
    void playback(const std::vector<CodeValuePair>& record);

    // Direct access for the replay and tests.
    const std::vector<Ref<GxKey>>& keyList() const { return _keyList; }

private:
    std::string firstWith(int32_t state) const;
    void hotKeys(int32_t code);

    std::vector<Ref<GxKey>> _keyList;
    std::unordered_map<std::string, int32_t> _keyLookup;
    std::unordered_map<std::string, int32_t> _nativeCorrection;
    // Kept for the whole run; after destroy the empty tables make events harmless.
    GxStageListeners _listeners;
};

} // namespace gx
