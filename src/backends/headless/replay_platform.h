#pragma once
// The platform of a replay: the inputs a session read, fed back at the same
// reads with the clock each was read at (platform/replay_feed.h), until the
// program ends by itself or reads on after the last one.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/replay_feed.h"

namespace vg {

class ReplayPlatform final : public Platform {
 public:
  ReplayPlatform(InputSource inputs, double start_clock, bool mouse);

  // Every recorded input was taken.
  bool all_taken() const { return feed_.done(); }

  bool print_line(std::string_view) override { return true; }
  std::string printer_error() const override { return ""; }
  void bell() override {}

 protected:
  const Clock& device_clock() const override { return feed_.clock(); }
  std::string next_key(bool may_block) override;
  void pump_input(bool) override {}
  void before_mouse_request() override;
  long take_empty_key_reads() override { return feed_.take_empty_key_reads(); }
  long take_empty_passes() override { return feed_.take_empty_passes(); }
  bool open_screen(ScreenMode mode) override;

 private:
  // The next input, when this read is the one that takes it; throws
  // ReplayEnd{} once the program reads on for long after the last input.
  const ReplayInput* take(bool key_read);

  ReplayFeed feed_;
  long reads_after_last_ = 0;
};

}  // namespace vg
