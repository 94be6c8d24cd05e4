#pragma once
// An exercise's time limit: the line beside the screen that counts it down
// and says when it is up, and whether a session went over it.
#include <string>

namespace vg {

// "Time left 44:59" (minutes and seconds, the seconds counted up to the
// whole one), or once `seconds_left` is 0 or less the line that tells the
// student the limit is up and the exercise goes on.
std::string time_left_line(double seconds_left, int limit_minutes);

// Whether more than `limit_minutes` passed from `start_time` ("HH:MM:SS",
// the bill's start at the planting) to `end_clock` (seconds since midnight;
// a session across midnight counts on into the next day).
bool over_time_limit(const std::string& start_time, double end_clock, int limit_minutes);

}  // namespace vg
