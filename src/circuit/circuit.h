#pragma once
// The amplifier's model: the part values and the solutions.
//
// Values that a fault, a replacement or an experiment can change are held
// twice: index design_set (0) is the circuit as designed, present_set (1) the
// circuit as it now is. Component numbers are 1-based (R1 is resistor 1);
// element 0 of each component table exists and holds nothing. Tables are
// indexed first by value set, then by component number.
//
// The layout is flat, fixed-size and heap-free, so a circuit is copied as
// one block.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "circuit/resistance.h"

namespace vg {

inline constexpr int design_set = 0;
inline constexpr int present_set = 1;
inline constexpr int input_side = 0;   // base-emitter side of the transistor tables
inline constexpr int output_side = 1;  // collector-emitter side

inline constexpr int resistor_count = 8;
inline constexpr int capacitor_count = 8;
inline constexpr int transistor_count = 2;
inline constexpr int node_count = 12;  // n0 (ground) .. n11
inline constexpr int dc_order = 11;
inline constexpr int ac_order = 11;
inline constexpr int matrix_rows = 12;     // rows 0..11
inline constexpr int matrix_columns = 13;  // columns 0..12; column 12 is the right-hand side

inline constexpr double pi = 3.141592654;
// The generator's frequency range, hertz.
inline constexpr double kLeastGeneratorHertz = 1;
inline constexpr double kMostGeneratorHertz = 50000;
// The range the solver holds the parts' values in, so that its solution
// stays finite; the values themselves stay as they were set. Capacitance:
// 1 / (omega C) is open_ohms at the lowest frequency, closed_ohms at the
// highest. The battery: at most a typed 1 with the giga letter, so that
// voltages, currents and powers stay far inside the range of a double.
inline constexpr double kLeastFarads = 1 / (2 * pi * kLeastGeneratorHertz * open_ohms);
inline constexpr double kMostFarads = 1 / (2 * pi * kMostGeneratorHertz * closed_ohms);
inline constexpr double kMostBatteryVolts = 1e9;

// A capacitance as set (farads) with held(), the capacitance the AC analysis
// takes for it: held in [kLeastFarads, kMostFarads]. The one assignment that
// writes the value holds it, so a solve holds a capacitance only when it has
// changed.
class Capacitance {
 public:
  Capacitance& operator=(double farads) {
    farads_ = farads;
    held_ = std::clamp(farads, kLeastFarads, kMostFarads);
    return *this;
  }
  operator double() const { return farads_; }
  double held() const { return held_; }

 private:
  double farads_ = 0;
  double held_ = kLeastFarads;  // 0 held
};

// The position of a power switch. kNone only before the first switching
// (start-up switches both off); the screens show "ON" and "OFF".
enum class Power { kNone, kOn, kOff };
constexpr std::string_view power_text(Power power) {
  return power == Power::kOn ? "ON" : power == Power::kOff ? "OFF" : "";
}

// The circuit as built: every part's values in both sets, the sources and
// switches, and the fixed tables of wiring and ratings. Faults, replacements,
// experiments and the controls write here; the analyses read it (and adjust
// only the junction-limited input resistances and the generator amplitude in
// use, as the simulation defines them). The resistances and the output
// admittances are held with their conductances (circuit/resistance.h), the
// capacitances with their values held in range, which the analyses take
// instead of computing them.
struct PartValues {
  // The set the analyses work on: 0 while the design solution is computed,
  // 1 ever after.
  float value_set = 0;

  // Component tables (set, n).
  Ohms resistor_ohms[2][9] = {};
  Capacitance capacitor_farads[2][9] = {};
  Ohms capacitor_leak_ohms[2][9] = {};
  Ohms switch_ohms[2] = {};
  Ohms fuse_ohms[2] = {};
  double fuse_amps[2] = {};
  double battery_volts[2] = {};
  Ohms battery_ohms[2] = {};
  HeldOhms transducer_ohms[2] = {};
  // Resistors that fail now and then (set, n): the share of the student's
  // readings, 0 to 1, on which resistor n reads as resistor_failing_ohms[n]
  // (open_ohms or closed_ohms) instead of its present value; 0 by design.
  double resistor_failing_share[2][9] = {};
  double resistor_failing_ohms[9] = {};
  // Resistors that drift once the amplifier is switched on (set, n): over
  // resistor_drift_minutes[set][n] minutes the student's readings find
  // resistor n moving in a straight line from resistor_drift_start_ohms[n]
  // to its present value, and at that value ever after; 0 by design.
  double resistor_drift_minutes[2][9] = {};
  double resistor_drift_start_ohms[9] = {};

  // Transistor tables (set, t).
  float beta_dc[2][3] = {};
  float hfe[2][3] = {};
  FloatOhms hie[2][3] = {};
  Admittance hoe[2][3] = {};
  float hre[2][3] = {};
  float input_ohms_dc[2][3] = {};
  float saved_hfe[3] = {};  // present hfe put aside while the amplifier is off

  // Sources and power state.
  Ohms generator_ohms;
  double generator_hertz = 0;
  double generator_volts_set = 0;  // volts peak-to-peak
  double generator_volts = 0;      // in use: the setting while the generator is on, else 0
  Power generator_power = Power::kNone;
  Power generator_power_toggle = Power::kNone;  // always the opposite of generator_power
  Power amplifier_power = Power::kNone;         // the position of S1
  Power amplifier_power_toggle = Power::kNone;
  // The time of day (seconds since midnight, as the bill reads the clock) the
  // amplifier was last switched on; -1 before that.
  double amplifier_on_seconds = -1;

  // 1 while changes to the present set (replacements, experiments, settings)
  // wait for the one new solution that ends their batch, else 0; written only
  // by faults/batch.
  float batch_pending = 0;

  // Cross-reference and rating tables, filled once at start-up.
  int16_t resistor_nodes[9][2] = {};
  int16_t transistor_nodes[3][2][2] = {};  // (t, side, end): (base, emitter), (collector, emitter)
  int16_t fuse_nodes[2] = {};
  int16_t transducer_nodes[2] = {};
  double resistor_watts[9] = {};
  double transistor_limits[3][2] = {};  // input_side: volts base-emitter; output_side: amperes
  float transducer_watts = 0;
};

// What the analyses leave behind for the instruments and the stress rules.
struct Solutions {
  // Node voltages (set, node); node 0 is never written and stays 0 V.
  double node_voltages_dc[2][node_count] = {};
  double node_voltages_ac_re[2][node_count] = {};  // volts peak-to-peak
  double node_voltages_ac_im[2][node_count] = {};

  // Working resistances of the last analysis (set, t, side): input_side the
  // input resistance, output_side 1/hoe. The stress rules read the collector
  // side; a transistor's failure writes both until the next analysis.
  double transistor_ohms[2][3][2] = {};

  // The gain law's last result: a negative or undefined bias current keeps
  // it in force, in this analysis and the ones after it.
  float last_law_gain = 0;
};

// One amplifier: its parts and their last solution. The solver's working
// values (the conductances of the solve, gains, the matrices) live in the
// analyses.
struct Circuit : PartValues, Solutions {};

// A transistor is healthy while its present DC gain equals its design gain.
inline bool transistor_healthy(const Circuit& c, int t) {
  return c.beta_dc[present_set][t] == c.beta_dc[design_set][t];
}

// The set named by value_set, as an index.
inline int working_set(const Circuit& c) { return c.value_set == 0 ? design_set : present_set; }

}  // namespace vg
