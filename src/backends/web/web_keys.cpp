/*
 * Turns a browser key event into the text the trainer reads, trying the keypad's position first,
 * then single characters, then two tables of named keys.
 */
#include "backends/web/web_keys.h"

#include <array>
#include <utility>

#include "platform/platform.h"

namespace vg {

std::string dom_key_text(std::string_view key, std::string_view code) {
  // The keypad by position: its digits whatever NumLock says, its Enter.
  if (code.size() == 7 && code.substr(0, 6) == "Numpad" && code[6] >= '0' && code[6] <= '9') {
    // "Numpad7" gives "7" even when `key` says "Home", which is why this comes before the table of
    // extended keys.
    return std::string(1, code[6]);
  }
  if (code == "NumpadEnter") return std::string(1, keys::kEnter);
  if (key.size() == 1) {
    // The size counts bytes: "é" takes two in UTF-8, so it passes this test by, matches no name
    // and ends as "".
    return key[0] >= 32 && key[0] < 127 ? std::string(key) : "";
  }
  static const std::array<std::pair<std::string_view, std::string_view>, 3> kControls = {
      {{"Enter", "\r"}, {"Escape", "\x1b"}, {"Backspace", "\b"}}};
  for (const auto& [name, text] : kControls) {
    if (key == name) return std::string(text);
  }
  static const std::array<std::pair<std::string_view, int>, 10> kExtended = {
      {{"ArrowUp", keys::kUp},
       {"ArrowDown", keys::kDown},
       {"ArrowLeft", keys::kLeft},
       {"ArrowRight", keys::kRight},
       {"Home", keys::kHome},
       {"End", keys::kEnd},
       {"PageUp", keys::kPageUp},
       {"PageDown", keys::kPageDown},
       {"Insert", keys::kInsert},
       {"Delete", keys::kDelete}}};
  for (const auto& [name, scan_code] : kExtended) {
    if (key == name) return keys::extended(scan_code);
  }
  return "";
}

}  // namespace vg
