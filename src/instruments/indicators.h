#pragma once
// The status indicators: the instruments' power lamps and the generator's
// and amplifier's settings, as the status screen shows them.
#include <string>
#include <string_view>

#include "circuit/circuit.h"
#include "instruments/shown_reading.h"

namespace vg {

// `label`, then the value scaled through " ###.##" with its prefix text,
// then `unit_end`: "[1] Amplitude     {   150.00 milli-Volts PP }".
std::string setting_line(std::string_view label, double value, std::string_view unit_end);
// `label`, then "ON" or "OFF" and the closing brace.
std::string power_line(std::string_view label, Power power);

// The seven indicator lines, from "  Ohm-meter         POWER     {ON}" to the
// amplifier's power, without the screen's margin.
ShownReading indicators_reading(const Circuit& c);

}  // namespace vg
