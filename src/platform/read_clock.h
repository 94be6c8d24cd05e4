#pragma once
// The device's clock as it was at the last key or mouse read, so that all
// the program works out between two reads sees one time, and a replay of the
// reads the same.
#include "base/clock.h"

namespace vg {

class ReadClock {
 public:
  // Reads `device` now.
  void take(const Clock& device) {
    reading_.set_reading(device.local_seconds(), device.steady_seconds());
    taken_ = true;
  }
  // The last reading; `device` read now when there was none.
  const Clock& reading(const Clock& device) {
    if (!taken_) take(device);
    return reading_;
  }
  double local_seconds() const { return reading_.local_seconds(); }

 private:
  SettableClock reading_;
  bool taken_ = false;
};

}  // namespace vg
