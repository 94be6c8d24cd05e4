#pragma once
// The circuit the simulation benchmarks solve: tables loaded, initial
// computation done, generator and amplifier switched on, solved once.
#include "circuit/circuit.h"
#include "circuit/initial_computation.h"
#include "circuit/simulation.h"
#include "instruments/power_switches.h"

inline vg::Circuit powered_circuit() {
  vg::Circuit c;
  vg::load_tables(c);
  vg::initial_computation(c);
  vg::toggle_generator_power(c);
  vg::toggle_amplifier_power(c);
  vg::simulation(c);
  return c;
}
