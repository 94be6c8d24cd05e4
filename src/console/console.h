#pragma once
// Text output and line entry with the screen rules every screen relies on:
// cursor addressing from 1, line ends (also a carriage return inside a
// text), scrolling, print zones, plain numbers, number templates and the
// "Redo from start" entry. The console writes on the visible screen: the
// 80x25 text screen, or the graphics screen's 80x25 grid of 8x14 cells. What
// it prints can also go to the printer (LineCopy) and into the session's
// record (LineCapture).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/number_texts.h"
#include "console/line_capture.h"
#include "console/line_copy.h"
#include "console/number_entry.h"
#include "machine/text_target.h"
#include "platform/platform.h"

namespace vg {

class Console {
 public:
  explicit Console(Platform& platform);

  // The graphics screen's text surface (drawn with the 8x14 font).
  void set_graphics_target(TextTarget* target) { graphics_target_ = target; }

  void cls();
  void locate(int row, int col);
  int row() const { return row_; }
  int col() const { return col_; }

  // Prints without ending the line; a carriage return ('\r') inside the text
  // starts a new line.
  void print(std::string_view text);
  // Prints and ends the line.
  void print_line(std::string_view text = "");
  // Moves to the next print zone (columns 15, 29, 43, 57, 71, then next row).
  void next_zone();
  // A number printed plainly: sign place, digits, one trailing blank.
  void print_number(double value);
  // A number through a template of "#" and "." ("###.##"), other characters
  // printed as they stand; "&" in a template prints a text.
  void print_using(std::string_view format, double value);
  void print_using(std::string_view format, std::string_view text);

  // Line entry. The prompt is followed by "? " unless `question` is false.
  double input_number(std::string_view prompt, bool question = true,
                      NumberKind kind = NumberKind::kSingle);
  std::string input_text(std::string_view prompt, bool question = true);

  // Clears the screen and prints "W O R K I N G" at row 12, column 33.
  void show_working();

  void bell() { platform_.bell(); }

  // Printer copy: while on, everything printed is also sent to the printer,
  // line by line. The first failure is kept in copy_error().
  void start_copy() { copy_.start(); }
  void stop_copy() { copy_.stop(); }
  const std::string& copy_error() const { return copy_.error(); }

  // Capture: while on, the lines printed are also kept, split as the
  // printer copy splits them; end_capture() gives the lines that hold any
  // text (what the screen shows, for the session's record).
  void start_capture() { capture_.start(); }
  std::vector<std::string> end_capture() { return capture_.end(); }

  Platform& platform() { return platform_; }

 private:
  TextTarget& target();
  void put_char(char c);
  void new_line();
  void sync_cursor();
  // Blanks the row from the cursor to its end; the cursor stays.
  void clear_row_end();
  std::string read_line();

  Platform& platform_;
  std::unique_ptr<TextTarget> text_target_;
  TextTarget* graphics_target_ = nullptr;
  int row_ = 1, col_ = 1;
  bool wrap_pending_ = false;  // a character was written in column 80

  LineCopy copy_;
  LineCapture capture_;
};

}  // namespace vg
