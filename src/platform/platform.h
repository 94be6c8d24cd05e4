#pragma once
// The machine the trainer runs on: text and graphics screens, keyboard, mouse
// driver, clock, printer and bell. One backend is chosen at start-up:
// terminal, window, web or headless (the replay's beside it).
#include <cmath>
#include <optional>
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
#include "session/time_limit.h"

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
  // backend first shows what changed on the screen and blocks until input
  // comes or a wake-up is due (wake_within), so polling loops never spin.
  // But the first read that finds nothing after an input returns at once,
  // and so does, once, a read that finds the screen changed since it was
  // shown (it shows it first): the screen an input leads to is drawn before
  // any wait, and a loop that throws away typed-ahead keys before a menu
  // waits for none (the key it would wait for is the menu's).
  std::string read_key() {
    mouse_reads_since_key_ = 0;
    tick_countdown();
    std::string key = next_key(may_wait());
    if (!key.empty()) note_input();
    take_clock();
    inputs_.key_read(key, read_clock_.local_seconds());
    return key;
  }

  // Reads keys until one comes, as read_key() over and over would, for a
  // loop that does nothing between its reads: a run of empty reads that
  // the backend knows of ahead (a replay's recorded pauses) is taken at once.
  std::string wait_key() {
    for (;;) {
      std::string key = read_key();
      if (!key.empty()) return key;
      pass_empty_reads(false);
    }
  }

  // Reads the mouse's position and buttons into `regs` (when `mouse`), then
  // a key, over and over until a key comes or `pressed(regs)`, as a loop
  // waiting for a key or a click does read by read; "" when `pressed` ended
  // it. A run of such passes that the backend knows will find nothing is
  // taken at once, as in wait_key().
  template <typename Pressed>
  std::string wait_key_or_press(MouseRegisters& regs, bool mouse, Pressed pressed) {
    std::string key;
    for (bool again = false; key.empty() && !pressed(regs); again = true) {
      if (again) pass_empty_reads(mouse);
      if (mouse) {
        regs.ax = static_cast<int16_t>(MouseFunction::kReadPositionAndButtons);
        mouse_call(regs);
      }
      key = read_key();
    }
    return key;
  }

  // One mouse-driver request. A loop that only reads the mouse (waiting for a
  // button's release) blocks from its third read on (the screen shown
  // first), counted again from a pointer move or a button change, which also
  // counts as an input for the key read after it.
  void mouse_call(MouseRegisters& regs) {
    tick_countdown();
    if (regs.ax == 3 || regs.ax == 11) pump_input(++mouse_reads_since_key_ > 2);
    before_mouse_request();
    take_clock();
    note_pointer_change();
    inputs_.mouse_request(mouse.hardware(), read_clock_.local_seconds());
    mouse.call(regs);
  }

  // The blocking reads from now on end within `seconds` even without input
  // (until that time has passed): a loop that waits for the clock (the
  // graphics screen's title) ends on time while nothing else wakes it.
  void wake_within(double seconds) {
    const double at = device_clock().steady_seconds() + seconds;
    if (!wake_at_ || at < *wake_at_) wake_at_ = at;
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
  // below a taller terminal's screen, the window's title, under the page's
  // screen.
  void show_warning(std::string_view warning) {
    warned_ = true;
    draw_warning(warning);
  }
  // A note for the same place (the exercise has begun), in place of the
  // note before it; a warning once shown stays, and no note hides it.
  void show_note(std::string_view note) {
    if (!warned_) draw_warning(note);
  }

  // An exercise's time limit beside the screen (show_time_line): the time
  // left of `limit_minutes` from `start` (the time of day, seconds since
  // midnight, as the grade counts it), the line changing once a second
  // while the program waits, then that the time is up. The session goes on
  // either way; stop_countdown takes the line away.
  void start_countdown(double start, int limit_minutes) {
    countdown_ = Countdown{start + limit_minutes * 60.0, limit_minutes, ""};
    tick_countdown();
  }
  void stop_countdown() {
    if (!countdown_) return;
    countdown_.reset();
    show_time_line("");
  }
  // While the trainer reads a key that `?` would make a hint of (hints on,
  // at the text menu or the graphics screen), a backend with room beside
  // the screen offers a button that hands it `?` as a key (the page's
  // "Hint"). Told only when it changes; the default offers nothing.
  void offer_hint_button(bool offered) {
    if (offered == hint_button_offered_) return;
    hint_button_offered_ = offered;
    show_hint_button(offered);
  }
  bool hint_button_offered() const { return hint_button_offered_; }

  // Text cursor of the visible screen, for the backends that show it.
  int cursor_row = 1, cursor_col = 1;
  bool cursor_visible = false;

 protected:
  // The time of day as the device tells it now.
  virtual const Clock& device_clock() const = 0;
  // Called at every mouse-driver request, after pump_input for the reads.
  virtual void before_mouse_request() {}
  virtual bool open_screen(ScreenMode mode) = 0;
  // The key waiting, or "" when none is; may_block: the read may show the
  // screen and wait for input first (see read_key).
  virtual std::string next_key(bool may_block) = 0;
  // Takes the device's input into the mouse driver; may_block as for next_key.
  virtual void pump_input(bool may_block) = 0;
  // Takes at once the key reads ahead that the backend knows will find no
  // key, leave its clock as it stands and wait for nothing, when its
  // present() shows nothing; how many (0, the default: it knows of none).
  virtual long take_empty_key_reads() { return 0; }
  // The same for passes of a mouse request for the position and buttons
  // followed by a key read, neither of which finds anything.
  virtual long take_empty_passes() { return 0; }
  // How long a blocking read may wait for input, in milliseconds: until the
  // earliest wake-up asked for, or -1 when none is (as long as it takes).
  int wait_ms() {
    if (!wake_at_) return -1;
    const double left = *wake_at_ - device_clock().steady_seconds();
    if (left <= 0) {
      wake_at_.reset();
      return 0;
    }
    return static_cast<int>(std::ceil(left * 1000));
  }
  // Reads the device clock now (a test that sets its clock calls this).
  void take_clock() const { read_clock_.take(device_clock()); }
  virtual void draw_scope(const ScopeTrace& trace) { (void)trace; }
  // The countdown's line beside the screen ("" takes it away); the default
  // shows nothing.
  virtual void show_time_line(std::string_view line) { (void)line; }
  virtual void hide_scope() {}
  // The line beside the screen of show_warning and show_note; the default
  // shows nothing.
  virtual void draw_warning(std::string_view line) { (void)line; }
  virtual void show_hint_button(bool shown) { (void)shown; }

  std::string mode_error_;

 private:
  // A pointer move or a button change since the last mouse request counts
  // as an input.
  void note_pointer_change() {
    const MouseDriver::Hardware& now = mouse.hardware();
    if (now.moves == pointer_moves_seen_ && now.button_changes == button_changes_seen_) return;
    pointer_moves_seen_ = now.moves;
    button_changes_seen_ = now.button_changes;
    mouse_reads_since_key_ = 0;
    note_input();
  }
  void note_input() {
    input_unanswered_ = true;
    show_unanswered_ = true;
  }
  // After an empty key read (after a mouse request that found nothing, for
  // `with_mouse`), what the backend's run of such reads ahead
  // (take_empty_key_reads, take_empty_passes) would leave, read by read:
  // the read clock, the mouse driver's answers and the count of mouse reads
  // since the last key read stay, the chance to show a changed screen comes
  // and goes with each key read (present() shows nothing there), and the
  // empty reads are counted. Each read of a countdown may change its line,
  // so those are made one by one.
  void pass_empty_reads(bool with_mouse) {
    if (countdown_) return;
    const long reads = with_mouse ? take_empty_passes() : take_empty_key_reads();
    if (reads <= 0) return;
    const bool changed = mode_ == ScreenMode::kText ? text.changed : graphics.changed;
    show_unanswered_ = changed ? show_unanswered_ != (reads % 2 == 1) : true;
    inputs_.empty_key_reads(reads);
    if (with_mouse) inputs_.quiet_mouse_requests(reads);
  }
  // Whether a read that finds nothing may wait (see read_key). Each way of
  // returning at once is used up by its read; the one for a changed screen
  // comes back after each wait, so that a loop that writes the screen on
  // every pass still waits on every other read.
  bool may_wait() {
    if (input_unanswered_) {
      input_unanswered_ = false;
      return false;
    }
    const bool changed = mode_ == ScreenMode::kText ? text.changed : graphics.changed;
    if (show_unanswered_ && changed) {
      show_unanswered_ = false;
      present();
      return false;
    }
    show_unanswered_ = true;
    return true;
  }

  // The countdown's line as the clock stands, shown when it changed; the
  // reads wake when the next second is due.
  void tick_countdown() {
    if (!countdown_) return;
    double left = countdown_->deadline - device_clock().local_seconds();
    if (left > countdown_->limit_minutes * 60.0 + 1) left -= 24 * 3600.0;  // past midnight
    std::string line = time_left_line(left, countdown_->limit_minutes);
    if (line != countdown_->shown) {
      countdown_->shown = line;
      show_time_line(countdown_->shown);
    }
    if (left > 0) wake_within(left - std::ceil(left) + 1);
  }

  struct Countdown {
    double deadline;  // the time of day it runs out (past 24 h when that is after midnight)
    int limit_minutes;
    std::string shown;
  };
  std::optional<Countdown> countdown_;
  ScreenMode mode_ = ScreenMode::kText;
  int mouse_reads_since_key_ = 0;
  // An input was read (a key, or a pointer move or button change at a
  // mouse request) and no read has found nothing since: the next read that
  // would block returns at once instead.
  bool input_unanswered_ = false;
  // No read has returned at once for a changed screen since the last input or wait.
  bool show_unanswered_ = false;
  unsigned pointer_moves_seen_ = 0, button_changes_seen_ = 0;
  std::optional<double> wake_at_;  // steady seconds of the earliest wake-up asked for
  mutable ReadClock read_clock_;
  InputBookkeeping inputs_;
  bool scope_open_ = false;
  bool warned_ = false;
  bool hint_button_offered_ = false;
};

}  // namespace vg
