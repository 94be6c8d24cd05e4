/*
 * Builds the status screen's lines from the circuit's power states and generator settings alone,
 * so it needs no solved circuit.
 */
#include "instruments/indicators.h"

namespace vg {

std::string setting_line(std::string_view label, double value, std::string_view unit_end) {
  return std::string(label) + scaled_text(" ###.##", value) + std::string(unit_end);
}

std::string power_line(std::string_view label, Power power) {
  return std::string(label) + std::string(power_text(power)) + "}";
}

ShownReading indicators_reading(const Circuit& c) {
  return {"indicators",
          {"  Ohm-meter         POWER     {ON}", "  Capacitor Checker POWER     {ON}",
           "  Oscilloscope      POWER     {ON}",
           power_line("  Audio Generator   POWER     {", c.generator_power),
           setting_line("               AMPLITUDE     {", c.generator_volts_set, "Volts PP }"),
           setting_line("               FREQUENCY     {", c.generator_hertz, "Hertz }"),
           power_line("  Audio Amplifier  POWER     {", c.amplifier_power)}};
}

}  // namespace vg
