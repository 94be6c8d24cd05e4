#pragma once
// The machine's local time of day, for the real backends.

namespace vg {

// Seconds since local midnight, fractions included.
double system_local_seconds();

}  // namespace vg
