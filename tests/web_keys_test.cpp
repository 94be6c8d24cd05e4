// The web page's keys as the trainer's key texts, from the browser's key
// event names.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "backends/web/web_keys.h"

namespace {

using vg::dom_key_text;
using vg::keys::extended;

TEST(WebKeys, EachKeyOfTheBrowserGivesTheWindowsKeyText) {
  struct KeyCase {
    const char* key;
    const char* code;
    std::string text;
  };
  const KeyCase cases[] = {
      {"a", "KeyA", "a"},
      {"Q", "KeyQ", "Q"},
      {" ", "Space", " "},
      {"~", "Backquote", "~"},
      {"8", "Digit8", "8"},
      {"Enter", "Enter", "\r"},
      {"Enter", "NumpadEnter", "\r"},
      {"Escape", "Escape", "\x1b"},
      {"Backspace", "Backspace", "\b"},
      // Keypad digits are digits with or without NumLock.
      {"8", "Numpad8", "8"},
      {"ArrowUp", "Numpad8", "8"},
      {"Clear", "Numpad5", "5"},
      {"Insert", "Numpad0", "0"},
      {"Delete", "NumpadDecimal", extended(83)},
      {".", "NumpadDecimal", "."},
      {"ArrowUp", "ArrowUp", extended(72)},
      {"ArrowDown", "ArrowDown", extended(80)},
      {"ArrowLeft", "ArrowLeft", extended(75)},
      {"ArrowRight", "ArrowRight", extended(77)},
      {"Home", "Home", extended(71)},
      {"End", "End", extended(79)},
      {"PageUp", "PageUp", extended(73)},
      {"PageDown", "PageDown", extended(81)},
      {"Insert", "Insert", extended(82)},
      {"Delete", "Delete", extended(83)},
      // What the trainer has no use for, and what belongs to the browser:
      // Tab moves between the page's controls, the function keys are its own.
      {"Tab", "Tab", ""},
      {"F1", "F1", ""},
      {"F10", "F10", ""},
      {"F11", "F11", ""},
      {"Fx", "KeyF", ""},
      {"Shift", "ShiftLeft", ""},
      {"\xc3\xa9", "KeyE", ""},  // a character outside ASCII
      {"Dead", "Quote", ""},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(dom_key_text(c.key, c.code), c.text) << c.key << " " << c.code;
  }
}

}  // namespace
