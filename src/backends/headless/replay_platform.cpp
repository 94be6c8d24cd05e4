#include "backends/headless/replay_platform.h"

namespace vg {

namespace {

// Reads in a row, beyond the empty reads an input was recorded after, that
// take no input before the replay gives up: the inputs do not fit.
constexpr long kMaxReadsWithoutInput = 200000;
constexpr long kReadsAfterLastInput = 1000;

}  // namespace

ReplayPlatform::ReplayPlatform(std::vector<ReplayInput> inputs, double start_clock, bool mouse)
    : inputs_(std::move(inputs)), clock_(start_clock) {
  this->mouse.set_installed(mouse);
  if (!inputs_.empty()) {
    idle_reads_left_ = inputs_[0].idle_reads;
    idle_polls_left_ = inputs_[0].idle_polls;
  }
}

const ReplayInput* ReplayPlatform::take(bool key_read) {
  if (next_ >= inputs_.size()) {
    // The reads that found nothing after the last input, until the
    // program ends by itself (a click on Q is read again before the loop
    // ends) or is seen to wait for more.
    if (++reads_without_input_ > kReadsAfterLastInput) throw ReplayEnd{};
    return nullptr;
  }
  const ReplayInput& input = inputs_[next_];
  long& idle = key_read ? idle_reads_left_ : idle_polls_left_;
  if (idle > 0) {
    --idle;
    return nullptr;
  }
  const bool fits = key_read ? input.kind == ReplayInput::Kind::kKey
                             : input.kind == ReplayInput::Kind::kMouse && idle_reads_left_ == 0;
  return fits ? advance() : extra_read();
}

const ReplayInput* ReplayPlatform::extra_read() {
  if (++reads_without_input_ > kMaxReadsWithoutInput) throw ReplayEnd{true};
  clock_.set(inputs_[next_].clock);
  return nullptr;
}

const ReplayInput* ReplayPlatform::advance() {
  const ReplayInput* input = &inputs_[next_++];
  clock_.set(input->clock);
  reads_without_input_ = 0;
  if (next_ < inputs_.size()) {
    idle_reads_left_ = inputs_[next_].idle_reads;
    idle_polls_left_ = inputs_[next_].idle_polls;
  }
  return input;
}

std::string ReplayPlatform::next_key() {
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
  if (next_ < inputs_.size() && inputs_[next_].kind == ReplayInput::Kind::kNoGraphics) {
    mode_error_ = advance()->error;
    return false;
  }
  return true;
}

}  // namespace vg
