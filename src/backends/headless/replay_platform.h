#pragma once
// The platform of a replay: the inputs a session read, fed back at the same
// reads with the clock each was read at. Each input comes after as many
// empty key reads and mouse requests without a report as it did when
// recorded; a key is handed to the first key read after those, a pointer
// report to the first mouse request. Through those empty reads the clock
// stands at the last input's time; a read beyond them finds the clock at
// the next input's time, so a wait that polls the clock (the graphics
// screen's title) cannot last longer than it did.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace vg {

struct ReplayInput {
  enum class Kind { kKey, kMouse, kNoGraphics } kind = Kind::kKey;
  std::string key;     // kKey
  bool moved = false;  // kMouse: x and y count
  int x = 0, y = 0;
  bool buttons_changed = false;  // kMouse: buttons count
  int buttons = 0;
  std::string error;    // kNoGraphics
  double clock = 0;     // seconds since midnight when it was read
  long idle_reads = 0;  // empty key reads before it
  long idle_polls = 0;  // mouse-driver requests without a report before it
};

// Thrown from a read once every input has been fed back (the session ended
// there), or when the program has read on for long without taking the next
// input (the inputs do not fit the program: `stuck`).
struct ReplayEnd {
  bool stuck = false;
};

class ReplayPlatform final : public Platform {
 public:
  ReplayPlatform(std::vector<ReplayInput> inputs, double start_clock, bool mouse);

  // How many inputs the program has taken.
  size_t taken() const { return next_; }

  bool print_line(std::string_view) override { return true; }
  std::string printer_error() const override { return ""; }
  void bell() override {}

 protected:
  const Clock& device_clock() const override { return clock_; }
  std::string next_key() override;
  void pump_input(bool) override {}
  void before_mouse_request() override;
  bool open_screen(ScreenMode mode) override;

 private:
  // The next input, when this read is the one that took it: a key read
  // (key_read) or a mouse request. The clock shows the next input's time.
  const ReplayInput* take(bool key_read);
  // Hands out the next input and starts counting the empty reads of the one after.
  const ReplayInput* advance();
  // A read beyond the recorded empty ones that takes nothing; throws once
  // there were too many.
  const ReplayInput* extra_read();

  std::vector<ReplayInput> inputs_;
  size_t next_ = 0;
  long idle_reads_left_ = 0, idle_polls_left_ = 0;  // of the next input
  SettableClock clock_;
  long reads_without_input_ = 0;
};

}  // namespace vg
