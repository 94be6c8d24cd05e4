/*
 * Loads both sets, then runs simulation once per set, moving value_set between the runs because it
 * selects the set being solved.
 */
#include "circuit/initial_computation.h"

#include "circuit/circuit_values.h"
#include "circuit/simulation.h"

namespace vg {

void initial_computation(Circuit& c) {
  for (const float set : {0.0f, 1.0f}) {
    c.value_set = set;
    component_values(c);
    internal_resistances(c);
  }

  // The design solution, with S1 closed and the generator driving the input.
  c.value_set = design_set;
  c.generator_hertz = 1000;
  c.generator_volts = static_cast<double>(0.15f);
  c.generator_volts_set = static_cast<double>(0.15f);
  simulation(c);

  c.value_set = present_set;
  // Opened only now, as the design solve needed it closed.
  c.switch_ohms[design_set] = open_ohms;
  c.switch_ohms[present_set] = open_ohms;
  c.amplifier_power = Power::kOff;
  c.amplifier_power_toggle = Power::kOn;
  for (int t = 1; t <= transistor_count; ++t) {
    // Saved before the overwrite, or the gain of 200 would be lost.
    c.saved_hfe[t] = c.hfe[present_set][t];
    c.hfe[present_set][t] = 1e-4f;
  }
  // generator_volts_set keeps 0.15, from which generator_volts_in_use restores the amplitude.
  c.generator_volts = 0;
  c.generator_power = Power::kOff;
  c.generator_power_toggle = Power::kOn;
  simulation(c);
}

}  // namespace vg
