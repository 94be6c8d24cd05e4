#pragma once
// The browser's keyboard as the trainer's key texts, from a key event's
// `key` (what the key means in the user's layout) and `code` (where it sits):
// printable ASCII characters as themselves, Enter "\r", Escape, Backspace,
// the keypad digits as digits with or without NumLock, and the cursor and
// editing keys as NUL and the scan code, as in the window. Tab and the
// function keys are the browser's: Tab moves between the page's controls.
#include <string>
#include <string_view>

namespace vg {

// "" for keys the trainer has no use for. The page hands over no key pressed
// with Ctrl, Alt or Meta: those belong to the browser.
std::string dom_key_text(std::string_view key, std::string_view code);

}  // namespace vg
