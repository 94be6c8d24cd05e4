#include "backends/headless/replay_platform.h"

namespace vg {

namespace {

// The reads that find nothing after the last input, until the program ends
// by itself (a click on Q is read again before the loop ends) or is seen to
// wait for more.
constexpr long kReadsAfterLastInput = 1000;

}  // namespace

ReplayPlatform::ReplayPlatform(InputSource inputs, double start_clock, bool mouse)
    : feed_(std::move(inputs), start_clock) {
  this->mouse.set_installed(mouse);
}

const ReplayInput* ReplayPlatform::take(bool key_read) {
  if (feed_.done() && ++reads_after_last_ > kReadsAfterLastInput) throw ReplayEnd{};
  return feed_.take(key_read);
}

std::string ReplayPlatform::next_key(bool) {
  const ReplayInput* input = take(true);
  return input != nullptr ? input->key : "";
}

void ReplayPlatform::before_mouse_request() {
  const ReplayInput* input = take(false);
  if (input == nullptr) return;
  if (input->moved) mouse.hardware_move(input->x, input->y);
  if (input->buttons_changed) mouse.hardware_buttons(input->buttons);
}

bool ReplayPlatform::open_screen(ScreenMode mode) {
  if (mode != ScreenMode::kGraphics) return true;
  if (const ReplayInput* refused = feed_.take_no_graphics()) {
    mode_error_ = refused->error;
    return false;
  }
  return true;
}

}  // namespace vg
