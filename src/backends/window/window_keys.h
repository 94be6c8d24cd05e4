#pragma once
// The window's keyboard as the trainer's key texts: characters come from the
// window's text input (so every keyboard layout gives its own characters),
// the other keys from their key presses: Enter "\r", Escape, Backspace, Tab,
// the keypad digits as digits with or without NumLock, and the cursor,
// editing and function keys as NUL and the scan code.
#include <string>
#include <vector>

#include <SDL.h>

namespace vg {

// The key text a key press gives by itself; "" for keys whose character
// arrives as text input, and for keys the trainer has no use for.
std::string key_press_text(SDL_Scancode scancode, SDL_Keycode key, Uint16 modifiers);

class KeyTranslator {
 public:
  // One key text for each character of a text input, printable ASCII only.
  std::vector<std::string> text_input(const char* utf8);
  // The key text of a key press, as key_press_text gives it.
  std::string key_press(const SDL_Keysym& keysym);

 private:
  // With NumLock on, a keypad digit also arrives as text right after its key
  // press, which has already given it.
  char keypad_digit_ = 0;
};

}  // namespace vg
