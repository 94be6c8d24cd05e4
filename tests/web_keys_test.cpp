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
    bool modifier;
    std::string text;
  };
  const KeyCase cases[] = {
      {"a", "KeyA", false, "a"},
      {"Q", "KeyQ", false, "Q"},
      {" ", "Space", false, " "},
      {"~", "Backquote", false, "~"},
      {"8", "Digit8", false, "8"},
      {"Enter", "Enter", false, "\r"},
      {"Enter", "NumpadEnter", false, "\r"},
      {"Escape", "Escape", false, "\x1b"},
      {"Backspace", "Backspace", false, "\b"},
      {"Tab", "Tab", false, "\t"},
      // Keypad digits are digits with or without NumLock.
      {"8", "Numpad8", false, "8"},
      {"ArrowUp", "Numpad8", false, "8"},
      {"Clear", "Numpad5", false, "5"},
      {"Insert", "Numpad0", false, "0"},
      {"Delete", "NumpadDecimal", false, extended(83)},
      {".", "NumpadDecimal", false, "."},
      {"ArrowUp", "ArrowUp", false, extended(72)},
      {"ArrowDown", "ArrowDown", false, extended(80)},
      {"ArrowLeft", "ArrowLeft", false, extended(75)},
      {"ArrowRight", "ArrowRight", false, extended(77)},
      {"Home", "Home", false, extended(71)},
      {"End", "End", false, extended(79)},
      {"PageUp", "PageUp", false, extended(73)},
      {"PageDown", "PageDown", false, extended(81)},
      {"Insert", "Insert", false, extended(82)},
      {"Delete", "Delete", false, extended(83)},
      {"F1", "F1", false, extended(59)},
      {"F5", "F5", false, extended(63)},
      {"F10", "F10", false, extended(68)},
      // What the trainer has no use for, and what belongs to the browser.
      {"F11", "F11", false, ""},
      {"F", "KeyF", true, ""},
      {"Fx", "KeyF", false, ""},
      {"Shift", "ShiftLeft", false, ""},
      {"\xc3\xa9", "KeyE", false, ""},  // a character outside ASCII
      {"Dead", "Quote", false, ""},
      {"r", "KeyR", true, ""},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(dom_key_text(c.key, c.code, c.modifier), c.text) << c.key << " " << c.code;
  }
}

}  // namespace
