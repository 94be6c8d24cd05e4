#pragma once
// Experiments with part values: the unit letters of a typed value, and the
// changes a typed value makes to the present set.
//
// Any typed value greater than 0 is taken (a battery voltage may also be 0);
// 0, a negative value or a non-number leaves the part as it is. A resistance
// beyond closed_ohms (a short) or open_ohms (an open) is held as that short
// or open, and reads so. Capacitances, T1's ohms and the battery's volts are
// held and shown as typed; the solver holds its own copy within the range
// that keeps the solution finite (kLeastFarads to kMostFarads, closed_ohms
// to open_ohms, up to kMostBatteryVolts). So every accepted value gives a
// finite solution.
#include <string>
#include <string_view>

#include "circuit/circuit.h"

namespace vg {

// The experiment dialogue's state that lasts for the whole run.
struct ExperimentState {
  // Factor and prefix text of the last unit letter chosen; 0 and empty
  // until the first one.
  double entry_multiplier = 0;
  std::string entry_prefix;
};

// The unit hint shown with a design value for experiment type `type`
// (empty for another type).
std::string_view unit_hint(std::string_view type);

// Takes one key at a unit prompt: p n c l u k m g set the factor and prefix
// (pico to giga; m is mega, l milli, c micro), d keeps both. Returns false for
// any other key (upper case included), changing nothing.
bool unit_letter(std::string_view key, ExperimentState& state);

bool value_accepted(double value);
bool battery_volts_accepted(double value);

// An accepted value as the circuit holds it: resistances between the short
// and the open; a battery's volts as typed, -0 as 0. Capacitance and T1's
// ohms are held as typed (the solver keeps its own copy in range).
double circuit_ohms(double ohms);
double circuit_volts(double volts);

// Resistor n (1 to resistor_count).
void alter_resistor(Circuit& c, int n, double ohms);
void alter_transducer(Circuit& c, double ohms);
// Capacitor n: the capacitance when accepted; the leakage always goes back to
// the design value (none) until alter_capacitor_leakage sets a new one.
void alter_capacitor(Circuit& c, int n, double farads);
void alter_capacitor_leakage(Circuit& c, int n, double ohms);
// The voltage when accepted (0 volts included); the internal resistance goes
// back to design until alter_battery_ohms sets a new one.
void alter_battery(Circuit& c, double volts);
void alter_battery_ohms(Circuit& c, double ohms);
// Fuse choice 1 blows it, 2 makes it intact, 3 makes it intact with the new
// rating `amps` when that is accepted (otherwise nothing changes).
void alter_fuse(Circuit& c, int fuse_choice, double amps);

}  // namespace vg
