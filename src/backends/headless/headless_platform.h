#pragma once
// The platform in memory, for tests: a script of keys, mouse events and clock
// changes, a settable clock, a printer that keeps its lines, and the screens
// read back as text or pixels.
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace vg {

// Thrown when the program keeps waiting for input after the script has run
// out: the test has seen what it scripted.
struct ScriptExhausted {};

class HeadlessPlatform : public Platform {
 public:
  explicit HeadlessPlatform(bool with_mouse = true);

  // ---- the script ----
  // Each character of `text` is one key.
  void type(std::string_view text);
  // One key text: a character or keys::extended(scan).
  void key(std::string key_text);
  // The pointer moves to (x, y) in the driver's coordinates with these buttons down.
  void mouse_event(int x, int y, int buttons);
  // The clock jumps to `seconds` since midnight when the script reaches this point.
  void clock_event(double seconds);
  // One key read that finds nothing waiting (mouse reads pass over it): ends
  // one drain of typed-ahead keys.
  void pause(int reads = 1);
  bool script_done() const { return script_.empty(); }
  // Called before every key or mouse read: a test may check the program's
  // state there, or add to the script as it goes.
  std::function<void()> before_read;
  // Called at every read that finds nothing and waits (one that may block,
  // where a real backend shows the screen first): a test sees there what the
  // user sees while the program waits.
  std::function<void()> at_wait;
  // Consecutive empty reads tolerated after the script ended before ScriptExhausted.
  int idle_limit = 20000;

  // ---- the clock: every empty read that may wait lets 10 ms pass ----
  // The program sees the new time at once, as if it had just read an input.
  void set_time(double seconds_since_midnight) {
    clock_.set(seconds_since_midnight);
    take_clock();
  }
  void set_time(int hours, int minutes, double seconds) {
    set_time(hours * 3600.0 + minutes * 60.0 + seconds);
  }
  // Time passes: the time of day and the steady clock move on together
  // (setting the time of day moves the steady clock not at all).
  void advance_time(double seconds) {
    clock_.advance(seconds);
    take_clock();
  }

  // ---- the printer ----
  std::vector<std::string> printer_lines;
  bool printer_fails = false;
  bool print_line(std::string_view line) override;
  std::string printer_error() const override;

  int bell_count = 0;
  void bell() override { ++bell_count; }

  bool graphics_available = true;

  // ---- beside the screen ----
  std::vector<ScopeTrace> scope_traces;  // every trace shown, in order
  int scope_closes = 0;
  std::vector<std::string> hints;  // every hint shown ("" when taken away)
  void show_hint(std::string_view hint) override { hints.emplace_back(hint); }
  std::vector<bool> hint_buttons;  // every change of the hint button's offer
  void show_hint_button(bool shown) override { hint_buttons.push_back(shown); }
  std::vector<std::string> warnings;  // every warning and note shown, in order
  void draw_warning(std::string_view warning) override { warnings.emplace_back(warning); }
  std::vector<std::string> time_lines;  // every line of the countdown shown ("" when taken away)

  // Shows the visible screen: it is as shown until written again.
  void present() override {
    (screen_mode() == ScreenMode::kText ? text.changed : graphics.changed) = false;
  }

  // The whole text screen, rows joined by '\n'.
  std::string screen_text() const;

 protected:
  const Clock& device_clock() const override { return clock_; }
  std::string next_key(bool may_block) override;
  void pump_input(bool may_block) override;
  bool open_screen(ScreenMode mode) override;
  void draw_scope(const ScopeTrace& trace) override { scope_traces.push_back(trace); }
  void hide_scope() override { ++scope_closes; }
  void show_time_line(std::string_view line) override { time_lines.emplace_back(line); }

 private:
  struct Event {
    enum class Kind { kKey, kMouse, kClock, kPause } kind;
    std::string key;
    int x = 0, y = 0, buttons = 0;
    double seconds = 0;
  };
  bool apply_front_event();
  // An empty read; time passes when it may wait.
  void idle(bool may_block);

  std::deque<Event> script_;
  SettableClock clock_{10 * 3600.0};
  int idle_reads_ = 0;
  bool mouse_polled_ = false;  // a mouse read came since the last key read
};

}  // namespace vg
