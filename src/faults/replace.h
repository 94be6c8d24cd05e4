#pragma once
// Replacing parts: the design values are copied over the present values and
// the part is booked on the bill at its price, as a bad part when its
// present values differed from the design, else as a good one.
//
// The per-kind routines take the part number as typed or picked; they set
// bill.part_letter to their kind first and change nothing else when the
// number is not a valid part number. None of them solves the circuit.
#include <string_view>

#include "circuit/circuit.h"
#include "faults/bill.h"

namespace vg {

// Prices in dollars (single-precision constants widened).
inline constexpr double kResistorPrice = static_cast<double>(0.27f);
inline constexpr double kCapacitorPrice = static_cast<double>(1.27f);
inline constexpr double kTransistorPrice = static_cast<double>(1.10f);
inline constexpr double kSwitchPrice = static_cast<double>(2.13f);
inline constexpr double kBatteryPrice = static_cast<double>(5.12f);
inline constexpr double kFusePrice = static_cast<double>(0.51f);
inline constexpr double kTransducerPrice = static_cast<double>(4.51f);

// Adds the price to the good or the bad cost and appends " " + the entry to
// the matching list; the entry is the part letter followed by the number as
// typed, "R3" (or "R2.5" for a typed 2.5).
void book_replacement(Bill& bill, std::string_view part_letter, float number_entry,
                      bool part_was_good, double part_price);

// number_entry from 1 to resistor_count (rounded half to even).
void replace_resistor(Circuit& c, Bill& bill, float number_entry);
// number_entry from 1 to capacitor_count; bad when the capacitance or the
// leakage differs from design.
void replace_capacitor(Circuit& c, Bill& bill, float number_entry);
// number_entry exactly 1 or 2, else nothing is replaced or booked; bad when
// the transistor is not healthy.
void replace_transistor(Circuit& c, Bill& bill, float number_entry);
// The single parts, number 1.
void replace_switch(Circuit& c, Bill& bill);
// The internal resistance only: a weakened battery keeps its lowered voltage.
void replace_battery(Circuit& c, Bill& bill);
// Resistance and rating.
void replace_fuse(Circuit& c, Bill& bill);
void replace_transducer(Circuit& c, Bill& bill);

}  // namespace vg
