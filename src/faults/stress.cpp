/*
 * Protects the solved circuit and makes overloaded parts fail. simulation_control solves the
 * present set with the fuse check, then runs seek_stress over that solution until a pass finds no
 * stress or ends on a failure. The checks read the stored DC voltages, so a solution must exist
 * before them, and a failure changes part values without updating the voltages. auto_repair
 * instead resets the circuit and solves it without any check.
 */
#include "faults/stress.h"

#include <cmath>

#include "circuit/circuit_values.h"
#include "circuit/dc_analysis.h"
#include "circuit/simulation.h"
#include "faults/fault_catalogue.h"

namespace vg {

namespace {

// An over-stressed part's draw, from a generator re-seeded from the clock:
// 0 or 1 with equal chance, and the part fails on a 1.
bool fails_on_draw(RandomGenerator& random, const Clock& clock) {
  random.reseed_from(clock);
  return static_cast<int>(2 * random.next()) == 1;
}

}  // namespace

bool blow_overloaded_fuse(Circuit& c) {
  const double* v = c.node_voltages_dc[present_set];
  const double amps = std::fabs(v[c.fuse_nodes[0]] - v[c.fuse_nodes[1]]) / c.fuse_ohms[present_set];
  // A current exactly at the rating holds. After a blow the voltages are still those of the intact
  // fuse, so the caller has to solve again.
  if (amps > c.fuse_amps[present_set]) {
    c.fuse_ohms[present_set] = open_ohms;
    return true;
  }
  return false;
}

bool fuse_check(Circuit& c) {
  dc_control(c);
  return blow_overloaded_fuse(c);
}

void protected_simulation(Circuit& c) {
  // The fuse test reads the present set's voltages, so that set is selected before the analysis.
  c.value_set = present_set;
  AnalysisState& a = analysis_state_of_this_thread();
  // In the condition below the fuse test stands first, so it runs whatever the other two terms
  // say.
  const bool own_currents = dc_control(c, a);
  // A fuse that holds leaves the DC analysis the simulation starts with as
  // it is, when nothing but the part values went into it.
  if (!blow_overloaded_fuse(c) && own_currents && input_resistances_at_start(c)) {
    simulation_after_dc(c, a);
  } else {
    // After a blow the DC analysis above is out of date, as it used the old fuse resistance.
    simulation(c, a);
  }
}

StressPass seek_stress(Circuit& c, RandomGenerator& random, const Clock& clock) {
  StressPass pass;
  // The voltages stay the same throughout the pass: a part that fails here does not change the
  // load computed for the parts after it.
  const double* v = c.node_voltages_dc[present_set];
  for (int n = 1; n <= resistor_count; ++n) {
    const double dv = v[c.resistor_nodes[n][0]] - v[c.resistor_nodes[n][1]];
    const double watts = dv * dv / c.resistor_ohms[present_set][n];
    if (watts > c.resistor_watts[n]) {
      pass.stress_found = true;
      pass.part_failed = fails_on_draw(random, clock);
      if (pass.part_failed) {  // burns open, for good
        c.resistor_ohms[present_set][n] = open_ohms;
        hold_resistor_value(c, n);
      }
    }
  }
  for (int t = 1; t <= transistor_count; ++t) {
    const int base = c.transistor_nodes[t][input_side][0];
    const int emitter = c.transistor_nodes[t][input_side][1];
    const int collector = c.transistor_nodes[t][output_side][0];
    const double vbe = std::fabs(v[base] - v[emitter]);
    const double vce = std::fabs(v[emitter] - v[collector]);
    const double amps = vce / c.transistor_ohms[present_set][t][output_side];
    // The two limits differ in unit: the input side is held against base-emitter volts, the output
    // side against amperes.
    if (vbe > c.transistor_limits[t][input_side] || amps > c.transistor_limits[t][output_side]) {
      pass.stress_found = true;
      pass.part_failed = fails_on_draw(random, clock);
      if (pass.part_failed) transistor_failure(c, t);
    }
  }
  const double dv = std::fabs(v[c.transducer_nodes[0]] - v[c.transducer_nodes[1]]);
  if (dv * dv / c.transducer_ohms[present_set] > c.transducer_watts) {
    pass.stress_found = true;
    pass.part_failed = fails_on_draw(random, clock);
    // T1 is the last part tested, so its failure always ends the passes.
    if (pass.part_failed) c.transducer_ohms[present_set] = closed_ohms;  // fails shorted
  }
  return pass;
}

void transistor_failure(Circuit& c, int t) {
  if (t != 1 && t != 2) return;
  // The gains drop to almost nothing but stay above zero, the input opens and the output shorts.
  // Values alone change here; the caller solves.
  c.beta_dc[present_set][t] = 1e-4f;
  c.hfe[present_set][t] = 1e-4f;
  c.hre[present_set][t] = t == 1 ? 1e-9f : 1e-10f;
  c.transistor_ohms[present_set][t][input_side] = open_ohms;
  c.transistor_ohms[present_set][t][output_side] = closed_ohms;
}

void simulation_control(Circuit& c, RandomGenerator& random, const Clock& clock) {
  protected_simulation(c);
  // These starting values let the loop run at least once. Once stress is found, only a failure
  // ends it: a part that drew 0 keeps its value and the voltages stand, so the next pass finds it
  // over-stressed again.
  StressPass pass{.stress_found = true, .part_failed = false};
  while (pass.stress_found && !pass.part_failed) {
    pass = seek_stress(c, random, clock);
    if (pass.part_failed) simulation(c);
  }
}

void auto_repair(Circuit& c) {
  c.value_set = present_set;
  component_values(c);
  internal_resistances(c);
  c.generator_hertz = 1000;
  // The single-precision 0.15 widened, which is not the same bits as a double 0.15.
  c.generator_volts_set = static_cast<double>(0.15f);
  c.generator_volts = static_cast<double>(0.15f);
  // Closed becomes the design value as well as the present one, so the switch does not differ from
  // its design.
  c.switch_ohms[design_set] = closed_ohms;
  c.switch_ohms[present_set] = closed_ohms;
  c.generator_power = Power::kOn;
  c.generator_power_toggle = Power::kOff;
  c.amplifier_power = Power::kOn;
  c.amplifier_power_toggle = Power::kOff;
  simulation(c);
}

}  // namespace vg
