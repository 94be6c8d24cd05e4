#pragma once
// The machine the trainer runs on: text and graphics screens, keyboard, mouse
// driver, clock, printer and bell. One backend is chosen at start-up:
// terminal, window or headless.
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "instruments/scope_trace.h"
#include "platform/framebuffer.h"
#include "platform/mouse_driver.h"
#include "platform/text_screen.h"

namespace vg {

enum class ScreenMode { kText, kGraphics };

// Thrown out of a key or mouse read when the program must end now: end of
// input, a closed terminal or window, a signal. `status` is the exit status.
struct ProgramEnd {
  int status = 0;
};

// Key texts: "" (no key), one character, or NUL followed by the scan code.
namespace keys {
inline constexpr char kEnter = 13;
inline constexpr char kEscape = 27;
inline constexpr char kBackspace = 8;
inline std::string extended(int scan) { return std::string{'\0', static_cast<char>(scan)}; }
inline constexpr int kUp = 72, kDown = 80, kLeft = 75, kRight = 77;
inline constexpr int kHome = 71, kPageUp = 73, kEnd = 79, kPageDown = 81;
inline constexpr int kInsert = 82, kDelete = 83, kF1 = 59;  // F1..F10 are 59..68
}  // namespace keys

class Platform {
 public:
  TextScreen text;
  Framebuffer graphics;
  MouseDriver mouse;

  virtual ~Platform() = default;

  // The time of day the trainer bills and re-seeds by.
  virtual const Clock& clock() const = 0;

  // Keyboard read that does not wait for a key. When none is waiting the
  // backend first shows what changed on the screen and blocks briefly (about
  // 10 ms), so polling loops never spin.
  std::string read_key() {
    mouse_reads_since_key_ = 0;
    return next_key();
  }

  // One mouse-driver request. A loop that only reads the mouse (waiting for a
  // button's release) blocks briefly from its third read on.
  void mouse_call(MouseRegisters& regs) {
    if (regs.ax == 3 || regs.ax == 11) {
      pump_input(++mouse_reads_since_key_ > 2);
    }
    mouse.call(regs);
  }

  ScreenMode screen_mode() const { return mode_; }
  // Switches the visible screen. Returns false (and stays in text mode) when
  // the graphics screen cannot be shown, with the reason in mode_error().
  bool set_screen_mode(ScreenMode mode) {
    if (!open_screen(mode)) return false;
    mode_ = mode;
    mouse.set_graphics_screen(mode == ScreenMode::kGraphics);
    return true;
  }
  const std::string& mode_error() const { return mode_error_; }

  // The printer: one line a call, sent whole. False when the destination
  // cannot be written; printer_error() then says why in one line.
  virtual bool print_line(std::string_view line) = 0;
  virtual std::string printer_error() const = 0;

  virtual void bell() = 0;

  // Shows what changed on the screen now, before a computation the user
  // waits for. Reads show it by themselves.
  virtual void present() {}

  // The oscilloscope's picture beside the trainer's screen while the
  // oscilloscope is in use: shown, or moved on, with each new reading, and
  // closed when the oscilloscope is left. A backend with no place for it
  // keeps the defaults of draw_scope and hide_scope, which do nothing.
  void show_scope(const ScopeTrace& trace) {
    scope_open_ = true;
    draw_scope(trace);
  }
  void close_scope() {
    if (!scope_open_) return;
    scope_open_ = false;
    hide_scope();
  }
  bool scope_open() const { return scope_open_; }

  // One short line beside the trainer's screen, never on it (the window's
  // title, a row below the 80x25 screen of a taller terminal); "" takes it
  // away. The default shows nothing.
  virtual void show_hint(std::string_view hint) { (void)hint; }

  // Text cursor of the visible screen, for the backends that show it.
  int cursor_row = 1, cursor_col = 1;
  bool cursor_visible = false;

 protected:
  virtual std::string next_key() = 0;
  virtual void pump_input(bool may_block) = 0;
  virtual bool open_screen(ScreenMode mode) = 0;
  virtual void draw_scope(const ScopeTrace& trace) { (void)trace; }
  virtual void hide_scope() {}

  std::string mode_error_;

 private:
  ScreenMode mode_ = ScreenMode::kText;
  int mouse_reads_since_key_ = 0;
  bool scope_open_ = false;
};

}  // namespace vg
