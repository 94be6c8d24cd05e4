#pragma once
// Experiments with part values: the unit letters of a typed value, and the
// changes a typed value makes to the present set.
//
// Any typed value greater than 0 is taken (a battery voltage may also be 0);
// 0, a negative value or a non-number leaves the part as it is. A value the
// circuit cannot hold is brought to the nearest it can: resistances between
// closed_ohms (a short) and open_ohms (an open), capacitances between the
// values that are an open at the generator's lowest frequency and a short at
// its highest, voltages up to kMostBatteryVolts. So every accepted value
// gives a finite solution, and a value beyond the range reads as the open or
// the short it stands for.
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

// The least and the most capacitance the circuit holds: 1 / (omega C) is
// open_ohms at the generator's lowest frequency, closed_ohms at its highest.
inline constexpr double kLeastFarads = 1 / (2 * pi * kLeastGeneratorHertz * open_ohms);
inline constexpr double kMostFarads = 1 / (2 * pi * kMostGeneratorHertz * closed_ohms);
// The highest battery voltage the circuit holds (a typed 1 with the giga
// letter), so that the solution's voltages, currents and powers stay far
// inside the range of a double.
inline constexpr double kMostBatteryVolts = 1e9;

// An accepted value as the circuit holds it.
double circuit_ohms(double ohms);
double circuit_farads(double farads);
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
