#include "console/console.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vg {

namespace {

constexpr int kRows = TextScreen::kRows;
constexpr int kColumns = TextScreen::kColumns;
constexpr int kZoneWidth = 14;
constexpr size_t kMaxEntryLength = 255;

class TextScreenTarget : public TextTarget {
 public:
  explicit TextScreenTarget(TextScreen& screen) : screen_(screen) {}
  void put(int row, int col, char c) override { screen_.put(row, col, c); }
  void clear() override { screen_.clear(); }
  void scroll_up() override { screen_.scroll_up(); }

 private:
  TextScreen& screen_;
};

// The column of the next print zone after `col`, or 0 when past the last.
int next_zone_column(int col) {
  for (int zone = 1 + kZoneWidth; zone <= kColumns; zone += kZoneWidth) {
    if (zone > col) return zone;
  }
  return 0;
}

}  // namespace

Console::Console(Platform& platform)
    : platform_(platform), text_target_(std::make_unique<TextScreenTarget>(platform.text)) {}

TextTarget& Console::target() {
  if (platform_.screen_mode() == ScreenMode::kGraphics && graphics_target_ != nullptr) {
    return *graphics_target_;
  }
  return *text_target_;
}

void Console::sync_cursor() {
  platform_.cursor_row = row_;
  platform_.cursor_col = wrap_pending_ ? kColumns : col_;
}

void Console::cls() {
  target().clear();
  row_ = 1;
  col_ = 1;
  wrap_pending_ = false;
  sync_cursor();
}

void Console::locate(int row, int col) {
  row_ = std::max(1, std::min(row, kRows));
  col_ = std::max(1, std::min(col, kColumns));
  wrap_pending_ = false;
  sync_cursor();
}

void Console::new_line() {
  wrap_pending_ = false;
  col_ = 1;
  if (row_ == kRows) {
    target().scroll_up();
  } else {
    ++row_;
  }
  sync_cursor();
}

void Console::put_char(char c) {
  if (wrap_pending_) new_line();
  target().put(row_, col_, c);
  if (col_ == kColumns) {
    wrap_pending_ = true;
  } else {
    ++col_;
  }
}

void Console::print(std::string_view text) {
  for (char c : text) {
    if (c == '\r') {
      new_line();
    } else {
      put_char(c);
    }
  }
  sync_cursor();
  if (copying_) copy_text(text);
  if (capturing_) capture_text(text);
}

void Console::print_line(std::string_view text) {
  print(text);
  new_line();
  if (copying_) copy_line_end();
  if (capturing_) captured_.emplace_back();
}

void Console::next_zone() {
  const int zone = next_zone_column(wrap_pending_ ? kColumns + 1 : col_);
  if (zone == 0) {
    new_line();
  } else {
    while (col_ < zone) put_char(' ');
    sync_cursor();
  }
  if (copying_) {
    const int printer_zone = next_zone_column(static_cast<int>(copy_line_.size()) + 1);
    if (printer_zone == 0) {
      copy_line_end();
    } else {
      copy_line_.resize(printer_zone - 1, ' ');
    }
  }
}

void Console::print_number(double value) { print(format_plain_number(value)); }

void Console::print_using(std::string_view format, double value) {
  print(format_using(format, value));
}

void Console::print_using(std::string_view format, std::string_view text) {
  std::string out;
  const auto amp = format.find('&');
  if (amp == std::string_view::npos) {
    out = format;
  } else {
    out.append(format.substr(0, amp));
    out.append(text);
    out.append(format.substr(amp + 1));
  }
  print(out);
}

void Console::show_working() {
  cls();
  locate(12, 33);
  print("W O R K I N G");
  platform_.present();
}

// ---- printer copy ----

void Console::start_copy() {
  copying_ = true;
  copy_line_.clear();
  copy_error_.clear();
}

void Console::stop_copy() {
  if (copying_ && !copy_line_.empty()) copy_line_end();
  copying_ = false;
}

void Console::copy_text(std::string_view text) {
  for (char c : text) {
    if (c == '\r') {
      copy_line_end();
    } else {
      copy_line_.push_back(c);
    }
  }
}

void Console::copy_line_end() {
  if (!platform_.print_line(copy_line_) && copy_error_.empty()) {
    copy_error_ = platform_.printer_error();
  }
  copy_line_.clear();
}

// ---- capture ----

void Console::start_capture() {
  capturing_ = true;
  captured_.assign(1, "");
}

void Console::capture_text(std::string_view text) {
  for (char c : text) {
    if (c == '\r') {
      captured_.emplace_back();
    } else {
      captured_.back().push_back(c);
    }
  }
}

std::vector<std::string> Console::end_capture() {
  capturing_ = false;
  std::vector<std::string> lines;
  for (std::string& line : captured_) {
    if (line.find_first_not_of(' ') != std::string::npos) lines.push_back(std::move(line));
  }
  captured_.clear();
  return lines;
}

// ---- line entry ----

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
    const std::string key = platform_.read_key();
    if (key.empty() || key[0] == '\0') continue;  // nothing yet, or an extended key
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

// ---- number entry ----

bool parse_entry_number(std::string_view line, NumberKind kind, double& value) {
  size_t i = 0, n = line.size();
  while (i < n && line[i] == ' ') ++i;
  while (n > i && line[n - 1] == ' ') --n;
  const std::string_view text = line.substr(i, n - i);
  if (text.empty()) {
    value = 0;
    return true;
  }
  // [sign] digits [. digits] [E|D [sign] digits], at least one mantissa digit.
  std::string normal;
  size_t p = 0;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) normal += text[p++];
  int mantissa_digits = 0;
  while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) {
    normal += text[p++];
    ++mantissa_digits;
  }
  if (p < text.size() && text[p] == '.') {
    normal += text[p++];
    while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) {
      normal += text[p++];
      ++mantissa_digits;
    }
  }
  if (mantissa_digits == 0) return false;
  if (p < text.size() && (text[p] == 'E' || text[p] == 'e' || text[p] == 'D' || text[p] == 'd')) {
    normal += 'e';
    ++p;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) normal += text[p++];
    int exponent_digits = 0;
    while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) {
      normal += text[p++];
      ++exponent_digits;
    }
    if (exponent_digits == 0) return false;
  }
  if (p != text.size()) return false;

  errno = 0;
  double parsed = std::strtod(normal.c_str(), nullptr);
  if (!std::isfinite(parsed)) return false;
  if (parsed == 0) parsed = 0;  // "-0" is plain zero
  switch (kind) {
    case NumberKind::kSingle:
      if (std::fabs(parsed) > FLT_MAX) return false;
      value = static_cast<float>(parsed);
      return true;
    case NumberKind::kDouble:
      value = parsed;
      return true;
    case NumberKind::kInteger16: {
      const double rounded = std::nearbyint(parsed);
      if (rounded < -32768 || rounded > 32767) return false;
      value = rounded == 0 ? 0 : rounded;
      return true;
    }
  }
  return false;
}

}  // namespace vg
