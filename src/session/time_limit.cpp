/*
 * Formats the countdown text and works out from two times of day whether a session overran its
 * limit.
 */
#include "session/time_limit.h"

#include <cmath>
#include <cstdio>

namespace vg {

std::string time_left_line(double seconds_left, int limit_minutes) {
  if (seconds_left <= 0) {
    return "Time is up (" + std::to_string(limit_minutes) +
           (limit_minutes == 1 ? " minute" : " minutes") +
           "): carry on; the grade shows the overrun.";
  }
  // Rounding up holds 0:00 back while time remains: 0.2 seconds left shows 0:01.
  const long whole = static_cast<long>(std::ceil(seconds_left));
  char text[64];
  std::snprintf(text, sizeof text, "Time left %ld:%02ld", whole / 60, whole % 60);
  return text;
}

bool over_time_limit(const std::string& start_time, double end_clock, int limit_minutes) {
  int hours = 0, minutes = 0, seconds = 0;
  if (std::sscanf(start_time.c_str(), "%2d:%2d:%2d", &hours, &minutes, &seconds) != 3) return false;
  double taken = end_clock - (hours * 3600.0 + minutes * 60.0 + seconds);
  // A negative span means midnight passed: 23:50:00 (85800) to clock 600 gives -85200, corrected
  // to 1200.
  if (taken < 0) taken += 24 * 3600.0;
  return taken > limit_minutes * 60.0;
}

}  // namespace vg
