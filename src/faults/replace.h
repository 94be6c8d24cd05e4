#pragma once
// Replacing parts: the design values are copied over the present values and
// the part is booked on the bill at its price, as a bad part when part_bad
// finds it bad (the rule the revelations and the grading use), else as a
// good one.
//
// The per-kind routines take the part number as typed or picked and return
// what they did; they change nothing when the number is not a valid part
// number. None of them solves the circuit.
#include <string>
#include <string_view>

#include "circuit/circuit.h"
#include "faults/bill.h"
#include "faults/part_ids.h"

namespace vg {

// Prices in dollars (single-precision constants widened).
inline constexpr double kResistorPrice = static_cast<double>(0.27f);
inline constexpr double kCapacitorPrice = static_cast<double>(1.27f);
inline constexpr double kTransistorPrice = static_cast<double>(1.10f);
inline constexpr double kSwitchPrice = static_cast<double>(2.13f);
inline constexpr double kBatteryPrice = static_cast<double>(5.12f);
inline constexpr double kFusePrice = static_cast<double>(0.51f);
inline constexpr double kTransducerPrice = static_cast<double>(4.51f);

// What one replacement did.
struct Replacement {
  std::string part_letter;  // the kind asked for: "R", "C", "Q", "S", "B", "F", "T"
  float number_entry = 0;   // the number as typed or picked (1 for the single parts)
  std::string entry;        // booked on the bill: "R3", "R2.5"; empty when nothing was
};

// Adds the price to the good or the bad cost and appends " " + the entry to
// the matching list; the entry is the part letter followed by the number as
// typed, "R3" (or "R2.5" for a typed 2.5). Returns the entry.
std::string book_replacement(Bill& bill, std::string_view part_letter, float number_entry,
                             bool part_was_good, double part_price);

// number_entry from 1 to resistor_count (rounded half to even).
Replacement replace_resistor(Circuit& c, Bill& bill, float number_entry);
// number_entry from 1 to capacitor_count; the capacitance and the leakage.
Replacement replace_capacitor(Circuit& c, Bill& bill, float number_entry);
// number_entry exactly 1 or 2, else nothing is replaced or booked.
Replacement replace_transistor(Circuit& c, Bill& bill, float number_entry);
// The single parts, number 1.
Replacement replace_switch(Circuit& c, Bill& bill);
// The internal resistance only: a weakened battery keeps its lowered voltage.
Replacement replace_battery(Circuit& c, Bill& bill);
// Resistance and rating.
Replacement replace_fuse(Circuit& c, Bill& bill);
Replacement replace_transducer(Circuit& c, Bill& bill);

}  // namespace vg
