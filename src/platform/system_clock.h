#pragma once
// The machine's local time of day, for the real backends.

#include "base/clock.h"

namespace vg {

// Seconds since local midnight, fractions included.
double system_local_seconds();

class SystemClock final : public Clock {
 public:
  double local_seconds() const override { return system_local_seconds(); }
};

}  // namespace vg
