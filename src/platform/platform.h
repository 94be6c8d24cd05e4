#pragma once
// The machine the trainer runs on: text and graphics screens, keyboard, mouse
// driver, clock, printer and bell. One backend is chosen at start-up:
// terminal, window or headless.
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "instruments/scope_trace.h"
#include "machine/framebuffer.h"
#include "machine/mouse_driver.h"
#include "machine/text_screen.h"

namespace vg {

enum class ScreenMode { kText, kGraphics };

// Where an input came among the reads: the clock at its read, and the reads
// since the input before it that found nothing (key reads without a key,
// mouse-driver requests without a device report). A replay that gives the
// same empty reads first hands each input to the same read.
struct InputRead {
  double seconds = 0;
  long empty_key_reads = 0;
  long quiet_mouse_requests = 0;
};

// Told of every input the program reads: for the session's record, from
// which a replay feeds the same inputs back.
class InputObserver {
 public:
  virtual ~InputObserver() = default;
  // A key read that found a key.
  virtual void key_read(const std::string& key, const InputRead& read) = 0;
  // A mouse-driver request after the device reported a move (moved) or a
  // change of the buttons (buttons_changed) since the last request.
  virtual void pointer_read(const MouseDriver::Hardware& pointer, bool moved,
                            bool buttons_changed, const InputRead& read) = 0;
  // The graphics screen could not be opened.
  virtual void graphics_refused(const std::string& error) = 0;
};

// Thrown out of a key or mouse read when the program must end now: end of
// input, a closed terminal or window, a signal. `status` is the exit status.
struct ProgramEnd {
  int status = 0;
};

// Thrown out of a key or mouse read on the graphics screen once its window
// was closed (from the terminal): the graphics screen ends where it waited
// and the mode menu comes back.
struct GraphicsScreenClosed {};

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

  // The time of day the trainer bills and re-seeds by: the device's clock as
  // it was at the last key or mouse read, so that all the program works out
  // between two reads sees one time, and a replay of the reads the same.
  const Clock& clock() const {
    if (!clock_taken_) take_clock();
    return read_clock_;
  }

  // From now on `observer` (or nobody, for nullptr) hears of every input read.
  void set_input_observer(InputObserver* observer) {
    observer_ = observer;
    seen_ = mouse.hardware();
  }

  // Keyboard read that does not wait for a key. When none is waiting the
  // backend first shows what changed on the screen and blocks briefly (about
  // 10 ms), so polling loops never spin.
  std::string read_key() {
    mouse_reads_since_key_ = 0;
    std::string key = next_key();
    take_clock();
    if (observer_ != nullptr) {
      if (key.empty()) {
        ++since_input_.empty_key_reads;
      } else {
        observer_->key_read(key, input_read());
      }
    }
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
    if (observer_ != nullptr) tell_pointer();
    mouse.call(regs);
  }

  ScreenMode screen_mode() const { return mode_; }
  // Switches the visible screen. Returns false (and stays in text mode) when
  // the graphics screen cannot be shown, with the reason in mode_error().
  bool set_screen_mode(ScreenMode mode) {
    if (!open_screen(mode)) {
      if (observer_ != nullptr) {
        since_input_ = InputRead{};
        observer_->graphics_refused(mode_error_);
      }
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
  void take_clock() const {
    read_clock_.set_reading(device_clock().local_seconds(), device_clock().steady_seconds());
    clock_taken_ = true;
  }
  virtual void draw_scope(const ScopeTrace& trace) { (void)trace; }
  virtual void hide_scope() {}

  std::string mode_error_;

 private:
  void tell_pointer() {
    const MouseDriver::Hardware& now = mouse.hardware();
    const bool moved = now.moves != seen_.moves;
    const bool buttons_changed = now.button_changes != seen_.button_changes;
    seen_ = now;
    if (moved || buttons_changed) {
      observer_->pointer_read(now, moved, buttons_changed, input_read());
    } else {
      ++since_input_.quiet_mouse_requests;
    }
  }
  // The read of an input now; the count of empty reads starts again.
  InputRead input_read() {
    InputRead read = since_input_;
    read.seconds = read_clock_.local_seconds();
    since_input_ = InputRead{};
    return read;
  }

  ScreenMode mode_ = ScreenMode::kText;
  int mouse_reads_since_key_ = 0;
  mutable SettableClock read_clock_;
  mutable bool clock_taken_ = false;
  InputObserver* observer_ = nullptr;
  MouseDriver::Hardware seen_;
  InputRead since_input_;
  bool scope_open_ = false;
};

}  // namespace vg
