/*
 * Scales by 1000 until the value fits or the prefixes run out; zero and negative values pass
 * unchanged. 1500 becomes 1.5 with "  kilo-".
 */
#include "circuit/unit_prefix.h"

namespace vg {

namespace {

constexpr const char* kLargePrefix[4] = {"", " kilo", " mega", " giga"};
constexpr const char* kSmallPrefix[6] = {"", "milli", "micro", " nano", " pico", "femto"};

}  // namespace

UnitValue unit_prefix(double display_value) {
  double x = display_value;
  int n = 0;
  std::string prefix = "  ";
  if (display_value > 999) {
    while (n < 3 && x > 999) {
      x /= 1000;
      ++n;
    }
    prefix = std::string(" ") + kLargePrefix[n] + "-";
  }
  // Tests the value as given, so 999.5, already scaled to 0.9995 kilo, is not scaled back.
  if (display_value < 1 && display_value > 0) {
    while (n < 5 && x < 1) {
      x *= 1000;
      ++n;
    }
    prefix = std::string(" ") + kSmallPrefix[n] + "-";
  }
  return {x, prefix};
}

}  // namespace vg
