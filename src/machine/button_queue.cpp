/*
 * Turns button events into a queue of whole button states, which apply_due hands to the driver at
 * least kHoldMs apart while wait_ms bounds the caller's sleep.
 */
#include "machine/button_queue.h"

#include <algorithm>

namespace vg {

void ButtonQueue::change(int bit, bool down) {
  const int buttons = down ? (buttons_ | bit) : (buttons_ & ~bit);
  if (buttons != buttons_) pending_.push_back(buttons);
  buttons_ = buttons;
}

void ButtonQueue::apply_due(uint64_t now_ms, MouseDriver& mouse) {
  if (!pending_.empty() && now_ms >= next_at_) {
    mouse.hardware_buttons(pending_.front());
    pending_.pop_front();
    // Counted from the actual delivery: a state due at 100 but given at 105 is held until 145.
    next_at_ = now_ms + kHoldMs;
  }
}

int ButtonQueue::wait_ms(uint64_t now_ms, int timeout_ms) const {
  if (pending_.empty()) return timeout_ms;
  const int due = next_at_ > now_ms ? static_cast<int>(next_at_ - now_ms) : 0;
  return timeout_ms < 0 ? due : std::min(timeout_ms, due);
}

}  // namespace vg
