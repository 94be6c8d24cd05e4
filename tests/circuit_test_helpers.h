#pragma once
// Circuits in the states the model tests start from.
#include <cmath>

#include "circuit/circuit.h"
#include "base/clock.h"
#include "circuit/initial_computation.h"
#include "circuit/simulation.h"
#include "instruments/power_switches.h"

namespace vg::testing {

// The model as start-up leaves it: design solution computed, power and
// generator off, present solution computed.
inline Circuit started_circuit() {
  Circuit c;
  load_tables(c);
  initial_computation(c);
  return c;
}

// Started, then the generator and the amplifier switched on and solved.
inline Circuit powered_circuit() {
  Circuit c = started_circuit();
  toggle_generator_power(c);
  toggle_amplifier_power(c);
  simulation(c);
  return c;
}

inline double ac_modulus(const Circuit& c, int set, int node) {
  return std::hypot(c.node_voltages_ac_re[set][node], c.node_voltages_ac_im[set][node]);
}

inline double junction_volts(const Circuit& c, int set, int t) {
  return c.node_voltages_dc[set][c.transistor_nodes[t][input_side][0]] -
         c.node_voltages_dc[set][c.transistor_nodes[t][input_side][1]];
}

// v rounded to the given number of decimals, as a screen would show it.
inline double rounded(double v, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(v * scale) / scale;
}

// v rounded to three significant figures.
inline double three_figures(double v) {
  if (v == 0) return 0;
  return rounded(v, 2 - static_cast<int>(std::floor(std::log10(std::fabs(v)))));
}

// A clock frozen at a time of day.
using FixedClock = SettableClock;

}  // namespace vg::testing
