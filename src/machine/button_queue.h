#pragma once
// Mouse buttons from a window system's events, given to the mouse driver one
// press or release at a time, each held long enough for the polling loops to
// see it: even the click of a device that presses and releases at once.
#include <cstdint>
#include <deque>

#include "machine/mouse_driver.h"

namespace vg {

class ButtonQueue {
 public:
  static constexpr uint64_t kHoldMs = 40;
  static constexpr int kLeft = 1, kRight = 2;

  // The button `bit` went down or up.
  void change(int bit, bool down);
  // Gives the driver the next state when the one before has been held long
  // enough by `now_ms`.
  void apply_due(uint64_t now_ms, MouseDriver& mouse);
  // How long a wait may last before the next state is due: `timeout_ms`
  // (-1: as long as it takes), or less when one is pending.
  int wait_ms(uint64_t now_ms, int timeout_ms) const;

 private:
  int buttons_ = 0;          // as the last change left them
  std::deque<int> pending_;  // states not yet given to the driver
  uint64_t next_at_ = 0;     // when the driver may get the next of them
};

}  // namespace vg
