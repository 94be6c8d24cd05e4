#pragma once
// Scaling a value by powers of 1000 for display, with its seven-character
// prefix text (" milli-", "  kilo-", or two blanks for none).
#include <string>

namespace vg {

struct UnitValue {
  double value;
  std::string prefix;
};

UnitValue unit_prefix(double display_value);

}  // namespace vg
