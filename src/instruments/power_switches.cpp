/*
 * Switches power by swapping each shown state with its stored opposite, then setting the circuit
 * values that follow from it. Nothing is solved here, so stored node voltages keep their old
 * values until the next solve.
 */
#include "instruments/power_switches.h"

#include <utility>

namespace vg {

void toggle_generator_power(Circuit& c) {
  std::swap(c.generator_power, c.generator_power_toggle);
  if (c.generator_power == Power::kOn) {
    // The set amplitude survives switching off, so switching on restores it.
    c.generator_volts = c.generator_volts_set;
  } else if (c.generator_power == Power::kOff) {
    c.generator_volts = 0;
  }
}

void toggle_amplifier_power(Circuit& c) {
  std::swap(c.amplifier_power, c.amplifier_power_toggle);
  // A faulty S1 no longer follows its knob: only the shown state changes.
  if (c.switch_ohms[present_set] != c.switch_ohms[design_set]) return;
  if (c.amplifier_power == Power::kOn) {
    c.switch_ohms[design_set] = closed_ohms;
    c.switch_ohms[present_set] = closed_ohms;
    for (int t = 1; t <= transistor_count; ++t) c.hfe[present_set][t] = c.saved_hfe[t];
  } else if (c.amplifier_power == Power::kOff) {
    c.switch_ohms[design_set] = open_ohms;
    c.switch_ohms[present_set] = open_ohms;
    for (int t = 1; t <= transistor_count; ++t) {
      // The gain must be saved before it is overwritten, since switching on restores it from
      // saved_hfe.
      c.saved_hfe[t] = c.hfe[present_set][t];
      c.hfe[present_set][t] = 1e-4f;
    }
  }
}

void toggle_amplifier_power(Circuit& c, const Clock& clock) {
  toggle_amplifier_power(c);
  if (c.amplifier_power == Power::kOn) c.amplifier_on_seconds = clock.local_seconds();
}

}  // namespace vg
