#pragma once
// The time of day as the program sees it: the bill's eight-character time
// text and the seconds since midnight in the clock's steps of about 1/18.2 s;
// and a steady clock beside it, which no setting of the time of day moves.
#include <string>

namespace vg {

class Clock {
 public:
  virtual ~Clock() = default;
  // Real seconds since local midnight, fractions included.
  virtual double local_seconds() const = 0;
  // Seconds from a fixed point in the past, only ever going forward: the
  // time that really passed, whatever the time of day was set to meanwhile.
  virtual double steady_seconds() const = 0;
};

// A clock that shows the time it was last set to: the headless platform's,
// and a fixed time of day for model runs. Setting the time of day leaves the
// steady clock where it is; advancing moves both.
class SettableClock final : public Clock {
 public:
  explicit SettableClock(double seconds = 0) : now_(seconds) {}
  void set(double seconds) { now_ = seconds; }
  // Both readings as another clock gave them.
  void set_reading(double seconds, double steady) {
    now_ = seconds;
    steady_ = steady;
  }
  void advance(double seconds) {
    now_ += seconds;
    steady_ += seconds;
  }
  double local_seconds() const override { return now_; }
  double steady_seconds() const override { return steady_; }

 private:
  double now_;
  double steady_ = 0;
};

// Seconds since midnight counted in whole clock ticks (1193180/65536 a second),
// as a single-precision value: the same time always gives the same number.
float timer_seconds(double local_seconds);
inline float timer_seconds(const Clock& clock) { return timer_seconds(clock.local_seconds()); }

// "HH:MM:SS" of the given seconds since midnight.
std::string time_of_day_text(double local_seconds);
inline std::string time_of_day_text(const Clock& clock) {
  return time_of_day_text(clock.local_seconds());
}

}  // namespace vg
