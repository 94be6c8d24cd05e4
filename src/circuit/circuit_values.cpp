/*
 * Overwrites one set, the one value_set names, with its design values and solves nothing, so node
 * voltages stay as they were until the next analysis.
 */
#include "circuit/circuit_values.h"

namespace vg {

void component_values(Circuit& c) {
  const int k = working_set(c);
  c.battery_volts[k] = 12;
  // One value serves both sets, as it has no set index.
  c.generator_ohms = 600;
  c.fuse_amps[k] = static_cast<double>(0.07f);
  for (int t = 1; t <= transistor_count; ++t) {
    c.hfe[k][t] = 200;
    c.hre[k][t] = 4e-4f;
    c.hoe[k][t] = 2e-5f;
    c.hie[k][t] = 700;
    c.beta_dc[k][t] = 200;
  }
  c.input_ohms_dc[k][1] = 10700;
  c.input_ohms_dc[k][2] = 2665;

  // Entry 0 is filler because parts count from 1, so kResistorOhms[3] is the 500 ohms of R3.
  static constexpr float kResistorOhms[9] = {0, 14450, 2000, 500, 50, 1964, 2640, 120, 100};
  static constexpr float kCapacitorFarads[9] = {0,       10e-6f,  10e-6f,  1.1e-3f, 0.66e-3f,
                                                0.1e-6f, 0.1e-6f, 1.1e-3f, 74e-6f};
  for (int n = 1; n <= resistor_count; ++n) {
    c.resistor_ohms[k][n] = kResistorOhms[n];
    // A reload also clears accumulated drift.
    c.resistor_failing_share[k][n] = 0;
    c.resistor_drift_minutes[k][n] = 0;
  }
  for (int n = 1; n <= capacitor_count; ++n) c.capacitor_farads[k][n] = kCapacitorFarads[n];
}

void internal_resistances(Circuit& c) {
  const int k = working_set(c);
  for (int n = 1; n <= capacitor_count; ++n) c.capacitor_leak_ohms[k][n] = open_ohms;
  c.switch_ohms[k] = closed_ohms;
  c.fuse_ohms[k] = closed_ohms;
  c.transducer_ohms[k] = 1000;
  c.battery_ohms[k] = 1;
}

}  // namespace vg
