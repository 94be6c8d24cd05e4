#pragma once
// The closing reckoning of an exercise: which parts are still bad, and what
// the bill charges for labour and parts.
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "circuit/circuit.h"
#include "faults/bill.h"

namespace vg {

// Labour rate of the bill, dollars an hour.
inline constexpr int kLabourDollarsPerHour = 10;

// Whole hours and minutes between two "HH:MM:SS" times of day; the seconds
// do not count and the minutes may be negative (10:50 to 11:05 is 1 hour and
// -45 minutes). When the difference comes out negative, `steady_seconds`
// (what the steady clock measured meanwhile) tells why: within an hour of
// the difference plus 24 hours, the period passed midnight and counts 24
// hours more; otherwise the time of day was set back, and the steady time
// is billed, in whole minutes. Labour is never negative.
struct LabourTime {
  int hours = 0;
  int minutes = 0;
};
LabourTime elapsed_labour(std::string_view start_time, std::string_view now, double steady_seconds);
// With no steady reading (a session replayed from its record, which holds the
// times of day alone), a negative difference counts as midnight passed.
LabourTime elapsed_labour(std::string_view start_time, std::string_view now);
// The labour time of `bill` until now by `clock`.
LabourTime elapsed_labour(const Bill& bill, const Clock& clock);

// Dollars for the elapsed time and the extra minutes, in single precision:
// 10 x hours + minutes x 10 / 60 + extra_minutes x 10 / 60.
float labour_cost(LabourTime elapsed, float extra_minutes);

// Dollars for the minutes an exercise charged for its menu entries, at the
// labour rate: entry_minutes x 10 / 60 (zero outside such an exercise).
float entry_charge_cost(const Bill& bill);
// Dollars for the hints asked for, at the labour rate: hint_minutes x 10 / 60.
float hint_cost(const Bill& bill);

// Labour plus the bad and the good parts replaced (plus an exercise's
// entry charges and hints), unrounded.
float bill_total(const Bill& bill);

// Starts the labour clock now.
void start_labour_clock(Bill& bill, const Clock& clock);
// Empties the lists, zeroes the costs and the extra minutes, and starts the
// labour clock.
void restart_bill(Bill& bill, const Clock& clock);

// The revelation lines, one per part whose present values differ from its
// design values, in the order R1..R8, C1..C8, Q1, Q2, F1 (only when blown),
// B1 (internal resistance only), S1, T1: "  Bad  R 3 ", "  Bad  Q 1", ...
std::vector<std::string> bad_part_lines(const Circuit& circuit);

}  // namespace vg
