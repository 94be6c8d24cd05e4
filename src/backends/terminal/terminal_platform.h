#pragma once
// The real terminal: the 80x25 text screen through ncurses, keys and the
// xterm mouse decoded from the terminal's bytes, the printer, the bell. The
// terminal is given back on every way out.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "backends/terminal/key_decoder.h"
#include "platform/platform.h"
#include "host/platform_options.h"
#include "host/printer.h"
#include "host/system_clock.h"

namespace vg {

class GraphicsWindow;

class TerminalPlatform : public Platform {
 public:
  explicit TerminalPlatform(const PlatformOptions& options);
  ~TerminalPlatform() override;

  // Gives the terminal back (idempotent). The text screen is printed below
  // so that the last screen stays in view; mouse reports and keys not yet
  // read are thrown away, so that none reach the shell.
  void restore();

  bool print_line(std::string_view line) override { return printer_.print_line(line); }
  std::string printer_error() const override { return printer_.error(); }
  void bell() override;
  void present() override;
  void show_hint(std::string_view hint) override;
  void draw_warning(std::string_view warning) override;

 protected:
  const Clock& device_clock() const override { return clock_; }
  std::string next_key(bool may_block) override;
  void pump_input(bool may_block) override;
  bool open_screen(ScreenMode mode) override;
  void draw_scope(const ScopeTrace& trace) override;
  void hide_scope() override;
  void show_time_line(std::string_view line) override;

 private:
  SystemClock clock_;
  void read_terminal(int timeout_ms);
  bool read_bytes();
  void take_inputs();
  void feed_mouse();
  void check_window_closed();
  void poll_window(int timeout_ms);
  void check_signals();
  // Ctrl-Z: the terminal is given back while the trainer is stopped, and
  // taken again (the whole screen drawn) when it continues.
  void stop();
  void stop_with(int signal);
  void take_terminal();
  // Mouse reporting off (and the reports still coming read away), the
  // cursor shown, the terminal's modes and main screen back.
  void release_terminal();
  void discard_reports();
  void render();
  void render_too_small(int rows, int cols);
  void render_below();
  void below_changed();

  PlatformOptions options_;
  Printer printer_;
  KeyDecoder decoder_;
  std::deque<std::string> keys_;
  struct MouseReport {
    int x, y, buttons;  // the driver's text-screen coordinates
  };
  std::deque<MouseReport> mouse_reports_;  // not yet given to the driver
  bool button_change_unseen_ = false;      // a press or release no mouse read has seen
  bool mouse_polled_ = false;              // a mouse read came since the last key read
  int terminal_buttons_ = 0;               // as the terminal's last report left them
  std::unique_ptr<GraphicsWindow> window_;
  bool active_ = false;
  bool taken_ = false;  // the trainer's modes and screen are on the terminal
  bool full_redraw_ = true;
  int small_rows_ = 0, small_cols_ = 0;  // size of the terminal while it is too small
  int shown_pointer_x_ = -1, shown_pointer_y_ = -1;
  bool shown_pointer_ = false;
  int shown_cursor_row_ = 0, shown_cursor_col_ = 0;
  bool shown_cursor_visible_ = false;
  // Below the 80x25 screen: the oscilloscope's trace (--scope) and the hint.
  std::vector<std::string> below_;
  std::string hint_;
  std::string warning_;
  std::string time_line_;  // an exercise's time limit
  bool below_changed_ = false;
  int below_shown_ = 0;  // rows below the screen written last time
};

}  // namespace vg
