#pragma once
// The machine the trainer runs on: text and graphics screens, keyboard, mouse
// driver, clock, printer and bell. One backend is chosen at start-up:
// terminal, window, web or headless (the replay's beside it).
#include <string>
#include <string_view>

#include "base/clock.h"
#include "instruments/scope_trace.h"
#include "machine/framebuffer.h"
#include "machine/mouse_driver.h"
#include "machine/text_screen.h"
#include "platform/input_observer.h"
#include "platform/keys.h"
#include "platform/program_end.h"
#include "platform/read_clock.h"

namespace vg {

enum class ScreenMode { kText, kGraphics };

class Platform {
 public:
  TextScreen text;
  Framebuffer graphics;
  MouseDriver mouse;

  virtual ~Platform() = default;

  // The time of day the trainer bills and re-seeds by: the device's clock as
  // it was at the last key or mouse read, so that all the program works out
  // between two reads sees one time, and a replay of the reads the same.
  const Clock& clock() const { return read_clock_.reading(device_clock()); }

  // From now on `observer` (or nobody, for nullptr) hears of every input read.
  void set_input_observer(InputObserver* observer) {
    inputs_.set_observer(observer, mouse.hardware());
  }

  // Keyboard read that does not wait for a key. When none is waiting the
  // backend first shows what changed on the screen and blocks briefly (about
  // 10 ms), so polling loops never spin.
  std::string read_key() {
    mouse_reads_since_key_ = 0;
    std::string key = next_key();
    take_clock();
    inputs_.key_read(key, read_clock_.local_seconds());
    return key;
  }

  // One mouse-driver request. A loop that only reads the mouse (waiting for a
  // button's release) blocks briefly from its third read on.
  void mouse_call(MouseRegisters& regs) {
    if (regs.ax == 3 || regs.ax == 11) {
      pump_input(++mouse_reads_since_key_ > 2);
    }
    before_mouse_request();
    take_clock();
    inputs_.mouse_request(mouse.hardware(), read_clock_.local_seconds());
    mouse.call(regs);
  }

  ScreenMode screen_mode() const { return mode_; }
  // Switches the visible screen. Returns false (and stays in text mode) when
  // the graphics screen cannot be shown, with the reason in mode_error().
  bool set_screen_mode(ScreenMode mode) {
    if (!open_screen(mode)) {
      inputs_.graphics_refused(mode_error_);
      return false;
    }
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
  // A warning that stays beside the screen from now on, shown at once (a
  // record of the session that can no longer be written): a row of its own
  // below a taller terminal's screen, the window's title. The default shows
  // nothing.
  virtual void show_warning(std::string_view warning) { (void)warning; }

  // Text cursor of the visible screen, for the backends that show it.
  int cursor_row = 1, cursor_col = 1;
  bool cursor_visible = false;

 protected:
  // The time of day as the device tells it now.
  virtual const Clock& device_clock() const = 0;
  virtual std::string next_key() = 0;
  virtual void pump_input(bool may_block) = 0;
  // Called at every mouse-driver request, after pump_input for the reads.
  virtual void before_mouse_request() {}
  virtual bool open_screen(ScreenMode mode) = 0;
  // Reads the device clock now (a test that sets its clock calls this).
  void take_clock() const { read_clock_.take(device_clock()); }
  virtual void draw_scope(const ScopeTrace& trace) { (void)trace; }
  virtual void hide_scope() {}

  std::string mode_error_;

 private:
  ScreenMode mode_ = ScreenMode::kText;
  int mouse_reads_since_key_ = 0;
  mutable ReadClock read_clock_;
  InputBookkeeping inputs_;
  bool scope_open_ = false;
};

}  // namespace vg
