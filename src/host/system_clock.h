#pragma once
// The machine's local time of day and its steady clock, for the real backends.

#include "base/clock.h"

namespace vg {

// Seconds since local midnight, fractions included.
double system_local_seconds();
// Seconds of the machine's monotonic clock.
double system_steady_seconds();

class SystemClock final : public Clock {
 public:
  double local_seconds() const override { return system_local_seconds(); }
  double steady_seconds() const override { return system_steady_seconds(); }
};

}  // namespace vg
