// Line entry: the prompt, the typed line with its editing keys, and the
// number prompts that ask again below "?Redo from start".
#include "console/console.h"

namespace vg {

namespace {

// The longest line the entry takes; a key past it rings the bell.
constexpr size_t kMaxEntryLength = 255;
constexpr int kColumns = TextScreen::kColumns;

}  // namespace

std::string Console::read_line() {
  std::string line;
  // The last character typed leaves the line and the screen, also when the
  // line went on over the end of a row.
  auto take_back_one = [&] {
    line.pop_back();
    if (wrap_pending_) {
      wrap_pending_ = false;
    } else if (col_ > 1) {
      --col_;
    } else if (row_ > 1) {
      --row_;
      col_ = kColumns;
    }
    target().put(row_, col_, ' ');
  };
  platform_.cursor_visible = true;
  for (;;) {
    const std::string key = platform_.wait_key();
    if (key[0] == '\0') continue;  // an extended key
    const char c = key[0];
    if (c == keys::kEnter) break;
    if (c == keys::kBackspace || c == 127) {
      if (!line.empty()) take_back_one();
      sync_cursor();
      continue;
    }
    if (c == keys::kEscape) {  // Escape takes back the whole line typed so far
      while (!line.empty()) take_back_one();
      sync_cursor();
      continue;
    }
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) continue;
    if (line.size() >= kMaxEntryLength) {
      bell();
      continue;
    }
    line.push_back(c);
    put_char(c);
    sync_cursor();
  }
  platform_.cursor_visible = false;
  new_line();
  return line;
}

void Console::clear_row_end() {
  if (wrap_pending_) return;
  for (int c = col_; c <= kColumns; ++c) target().put(row_, c, ' ');
}

double Console::input_number(std::string_view prompt, bool question, NumberKind kind) {
  for (bool again = false;; again = true) {
    print(prompt);
    if (question) print("? ");
    // Asked again below "Redo from start", the row may hold older text that
    // would read as part of the new entry.
    if (again) clear_row_end();
    double value = 0;
    if (parse_entry_number(read_line(), kind, value)) return value;
    print_line("?Redo from start");
  }
}

std::string Console::input_text(std::string_view prompt, bool question) {
  print(prompt);
  if (question) print("? ");
  const std::string line = read_line();
  const auto first = line.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  const auto last = line.find_last_not_of(' ');
  return line.substr(first, last - first + 1);
}

}  // namespace vg
