/*
 * Turns SDL's key presses and text input into key texts, so that a keypad digit reported by both
 * events counts once. A press is looked up first by scancode, for the keypad, then by key code,
 * and its keypad digit is remembered; the text input after it drops that digit. Both calls must
 * therefore reach the same KeyTranslator in the order the events came.
 */
#include "backends/window/window_keys.h"

#include "platform/platform.h"

namespace vg {

namespace {

char keypad_digit(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_KP_0: return '0';
    case SDL_SCANCODE_KP_1: return '1';
    case SDL_SCANCODE_KP_2: return '2';
    case SDL_SCANCODE_KP_3: return '3';
    case SDL_SCANCODE_KP_4: return '4';
    case SDL_SCANCODE_KP_5: return '5';
    case SDL_SCANCODE_KP_6: return '6';
    case SDL_SCANCODE_KP_7: return '7';
    case SDL_SCANCODE_KP_8: return '8';
    case SDL_SCANCODE_KP_9: return '9';
    default: return 0;
  }
}

}  // namespace

std::string key_press_text(SDL_Scancode scancode, SDL_Keycode key, Uint16 modifiers) {
  // Keypad zero passes this test too, since '0' is character 48; only the 0 of the default case
  // goes on to the switches.
  if (const char digit = keypad_digit(scancode)) return std::string(1, digit);
  switch (scancode) {
    case SDL_SCANCODE_KP_ENTER: return std::string(1, keys::kEnter);
    // With NumLock the point arrives as text; without, the key is Delete.
    case SDL_SCANCODE_KP_PERIOD: return (modifiers & KMOD_NUM) ? "" : keys::extended(keys::kDelete);
    default: break;
  }
  switch (key) {
    case SDLK_RETURN: return std::string(1, keys::kEnter);
    case SDLK_ESCAPE: return std::string(1, keys::kEscape);
    case SDLK_BACKSPACE: return std::string(1, keys::kBackspace);
    case SDLK_TAB: return "\t";
    case SDLK_UP: return keys::extended(keys::kUp);
    case SDLK_DOWN: return keys::extended(keys::kDown);
    case SDLK_LEFT: return keys::extended(keys::kLeft);
    case SDLK_RIGHT: return keys::extended(keys::kRight);
    case SDLK_HOME: return keys::extended(keys::kHome);
    case SDLK_END: return keys::extended(keys::kEnd);
    case SDLK_PAGEUP: return keys::extended(keys::kPageUp);
    case SDLK_PAGEDOWN: return keys::extended(keys::kPageDown);
    case SDLK_INSERT: return keys::extended(keys::kInsert);
    case SDLK_DELETE: return keys::extended(keys::kDelete);
    default: break;
  }
  // Counts on both ranges running without gaps: F3 gives kF1 + 2. F11 and F12 fall through to "".
  if (key >= SDLK_F1 && key <= SDLK_F10) return keys::extended(keys::kF1 + (key - SDLK_F1));
  return "";
}

std::string KeyTranslator::key_press(const SDL_Keysym& keysym) {
  // Set at every press, so a press of any other key clears a digit whose text never came.
  keypad_digit_ = keypad_digit(keysym.scancode);
  return key_press_text(keysym.scancode, keysym.sym, keysym.mod);
}

std::vector<std::string> KeyTranslator::text_input(const char* utf8) {
  std::vector<std::string> texts;
  for (const char* c = utf8; *c != '\0'; ++c) {
    // Inside the loop *c is never 0, so a cleared keypad_digit_ matches nothing. After keypad 5,
    // the text "5" gives no key text, and a second "5" does.
    if (*c == keypad_digit_) {
      keypad_digit_ = 0;
      continue;
    }
    keypad_digit_ = 0;
    // The bytes of a character beyond ASCII lie outside this range whether char is signed or not,
    // so such a character gives nothing.
    if (*c >= 32 && *c < 127) texts.emplace_back(1, *c);
  }
  return texts;
}

}  // namespace vg
