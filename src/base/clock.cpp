/*
 * Rounds a time of day down to whole clock ticks, and writes one as text that wraps at midnight.
 */
#include "base/clock.h"

#include <cmath>
#include <cstdio>

namespace vg {

float timer_seconds(double local_seconds) {
  const double ticks = std::floor(local_seconds * 1193180.0 / 65536.0);
  return static_cast<float>(ticks * 65536.0 / 1193180.0);
}

std::string time_of_day_text(double local_seconds) {
  long whole = static_cast<long>(std::floor(local_seconds));
  // The second remainder lifts negative times: -1 becomes 86399, shown as 23:59:59.
  whole = ((whole % 86400) + 86400) % 86400;
  char text[16];
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
  return text;
}

}  // namespace vg
