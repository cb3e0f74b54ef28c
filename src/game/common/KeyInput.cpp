/*
 * Both checks test the engine's keyboard for null before asking one key's status.
 */
#include "game/common/KeyInput.h"

#include "gx/GxG.h"
#include "gx/input/keyboard/GxKeyboard.h"

namespace game {

bool KeyInput::justPressed(int32_t code) {
    return gx::GxG::keys && gx::GxG::keys->checkStatus(code, gx::GxKey::JUST_PRESSED);
}

bool KeyInput::pressed(int32_t code) { return gx::GxG::keys && gx::GxG::keys->checkStatus(code, gx::GxKey::PRESSED); }

} // namespace game
