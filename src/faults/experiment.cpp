/*
 * Puts typed values into the present set of the circuit. unit_letter keeps the last chosen factor
 * and prefix in ExperimentState, while the alter functions take plain ohms, farads, volts or amps.
 * They check the part number and the value before writing, and hold resistances between a short
 * and an open. None of them solves the circuit again, so that is left to the caller.
 */
#include "faults/experiment.h"

#include <algorithm>

#include "faults/fault_catalogue.h"

namespace vg {

namespace {

struct UnitLetter {
  char letter;
  double multiplier;
  const char* prefix;
};

// The small factors are single-precision constants widened.
constexpr UnitLetter kUnitLetters[] = {
    {'p', static_cast<double>(1.0e-12f), "pico-"},
    {'n', static_cast<double>(1.0e-9f), "nano-"},
    {'c', static_cast<double>(1.0e-6f), "micro-"},
    {'l', static_cast<double>(1.0e-3f), "milli-"},
    {'u', 1.0, ""},
    {'k', 1000.0, "kilo-"},
    {'m', 1.0e6, "mega-"},
    {'g', 1.0e9, "giga-"},
};

}  // namespace

// The hint is only advice: unit_letter takes any letter of the table, whatever the type.
std::string_view unit_hint(std::string_view type) {
  if (type == "r" || type == "t") return "  [u] units  [k] kilo  [m] mega";
  if (type == "c") return "  [c] micro  [n] nano  [p] pico";
  if (type == "b") return "  [l] milli  [u] units  [k] kilo";
  if (type == "f") return "  [c] micro  [l] milli  [u] units";
  return "";
}

bool unit_letter(std::string_view key, ExperimentState& state) {
  if (key.size() != 1) return false;
  // Not in the table: the key is accepted without touching `state`, so the unit chosen earlier
  // stays.
  if (key[0] == 'd') return true;
  for (const UnitLetter& unit : kUnitLetters) {
    if (unit.letter == key[0]) {
      state.entry_multiplier = unit.multiplier;
      state.entry_prefix = unit.prefix;
      return true;
    }
  }
  return false;
}

// A NaN compares false, so it is refused together with 0 and negative values.
bool value_accepted(double value) { return value > 0; }

bool battery_volts_accepted(double value) { return value >= 0; }

double circuit_ohms(double ohms) { return std::clamp(ohms, closed_ohms, open_ohms); }
// A typed -0 counts as 0 volts.
double circuit_volts(double volts) { return volts == 0 ? 0.0 : volts; }

void alter_resistor(Circuit& c, int n, double ohms) {
  if (n < 1 || n > resistor_count) return;
  // Returning here also keeps an intermittent or drifting fault; only an accepted value ends it.
  if (!value_accepted(ohms)) return;
  c.resistor_ohms[present_set][n] = circuit_ohms(ohms);
  hold_resistor_value(c, n);  // a part of the value set, that neither fails nor drifts
}

void alter_transducer(Circuit& c, double ohms) {
  if (value_accepted(ohms)) c.transducer_ohms[present_set] = ohms;
}

void alter_capacitor(Circuit& c, int n, double farads) {
  if (n < 1 || n > capacitor_count) return;
  if (value_accepted(farads)) c.capacitor_farads[present_set][n] = farads;
  // Done even when the capacitance is refused. A new leakage must therefore be set after this
  // call, or it is undone here.
  c.capacitor_leak_ohms[present_set][n] = c.capacitor_leak_ohms[design_set][n];
}

void alter_capacitor_leakage(Circuit& c, int n, double ohms) {
  if (n < 1 || n > capacitor_count) return;
  if (value_accepted(ohms)) c.capacitor_leak_ohms[present_set][n] = circuit_ohms(ohms);
}

void alter_battery(Circuit& c, double volts) {
  if (battery_volts_accepted(volts)) c.battery_volts[present_set] = circuit_volts(volts);
  // As with a capacitor's leakage, this runs for a refused voltage too, so alter_battery_ohms has
  // to come after alter_battery.
  c.battery_ohms[present_set] = c.battery_ohms[design_set];
}

void alter_battery_ohms(Circuit& c, double ohms) {
  if (value_accepted(ohms)) c.battery_ohms[present_set] = circuit_ohms(ohms);
}

void alter_fuse(Circuit& c, int fuse_choice, double amps) {
  if (fuse_choice == 1) {
    // Only the ohms change, so the rating outlasts a blown fuse: after choice 3 with 2 amps,
    // choices 1 and then 2 give an intact fuse still rated at 2.
    c.fuse_ohms[present_set] = open_ohms;
  } else if (fuse_choice == 2) {
    c.fuse_ohms[present_set] = c.fuse_ohms[design_set];
  } else if (fuse_choice == 3 && value_accepted(amps)) {
    c.fuse_amps[present_set] = amps;
    c.fuse_ohms[present_set] = c.fuse_ohms[design_set];
  }
}

}  // namespace vg
