#pragma once
// The machine's local time of day and its steady clock, for the real backends.

#include <string>

#include "base/clock.h"

namespace vg {

// Seconds since local midnight, fractions included.
double system_local_seconds();
// Seconds of the machine's monotonic clock.
double system_steady_seconds();
// Today's local date, "2026-12-21", and the local time's offset from UTC,
// "+01:00" (taken together, at one instant).
struct LocalDate {
  std::string date;
  std::string zone;
};
LocalDate system_local_date();

class SystemClock final : public Clock {
 public:
  double local_seconds() const override { return system_local_seconds(); }
  double steady_seconds() const override { return system_steady_seconds(); }
};

}  // namespace vg
