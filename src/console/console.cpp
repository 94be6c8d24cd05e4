/*
 * Prints text at a cursor kept here, on whichever screen is visible, and passes the cursor on to
 * the platform after each operation. Characters go through put_char, which wraps and scrolls; the
 * printer copy and the capture receive the text as handed to print, not as wrapped on the screen.
 */
#include "console/console.h"

#include <algorithm>

#include "console/print_zones.h"

namespace vg {

namespace {

constexpr int kRows = TextScreen::kRows;
constexpr int kColumns = TextScreen::kColumns;

}  // namespace

// The platform is held by reference and must outlive the console.
Console::Console(Platform& platform)
    : platform_(platform),
      text_target_(std::make_unique<TextScreenTarget>(platform.text)),
      copy_(platform) {}

TextTarget& Console::target() {
  // Chosen anew at each call, so output follows a change of screen mode; without a graphics target
  // it stays on the text screen.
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
  // Positions off the screen are held at its edge: (0, 90) becomes row 1, column 80.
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
  // The wrap after column 80 waits for the next character. A full row 25 therefore does not scroll
  // by itself, and print_line after exactly 80 characters ends the line once, not twice.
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
  if (copy_.on()) copy_.text(text);
  if (capture_.on()) capture_.text(text);
}

void Console::print_line(std::string_view text) {
  print(text);
  new_line();
  if (copy_.on()) copy_.line_end();
  if (capture_.on()) capture_.line_end();
}

void Console::next_zone() {
  // Column 81 stands for a pending wrap, which the cursor column alone, still 80, would not show.
  const int zone = next_zone_column(wrap_pending_ ? kColumns + 1 : col_);
  if (zone == 0) {
    new_line();
  } else {
    while (col_ < zone) put_char(' ');
    sync_cursor();
  }
  // The padding blanks bypass print, so the copy has to be told of the zone move itself.
  if (copy_.on()) copy_.next_zone();
}

void Console::print_number(double value) { print(format_plain_number(value)); }

void Console::print_using(std::string_view format, double value) {
  print(format_using(format, value));
}

void Console::print_using(std::string_view format, std::string_view text) {
  std::string out;
  // Only the first "&" is replaced: "A&B" with "x" prints "AxB".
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

}  // namespace vg
