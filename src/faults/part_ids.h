#pragma once
// The parts a fault can hit, one id each, in the order the revelations list
// them: R1..R8, C1..C8, Q1, Q2, F1, B1, S1, T1. A part is bad when its
// present values differ from its design values (the fuse only when blown,
// the battery by its internal resistance), as the revelations decide.
#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "circuit/circuit.h"

namespace vg {

enum class PartKind { kResistor, kCapacitor, kTransistor, kFuse, kBattery, kSwitch, kTransducer };

struct PartId {
  PartKind kind = PartKind::kResistor;
  int number = 1;  // 1-based; the single parts are number 1
  bool operator==(const PartId&) const = default;
};

inline constexpr int kPartCount = resistor_count + capacitor_count + transistor_count + 4;
using PartSet = std::bitset<kPartCount>;

// Position of a part in the revelations' order, 0 .. kPartCount - 1, and back.
int part_index(PartId part);
PartId part_at(int index);

// "R", "C", "Q", "F", "B", "S", "T".
std::string part_letter(PartKind kind);
// "R3", "C1", "Q2", "F1", "B1", "S1", "T1".
std::string part_name(PartId part);
// The part a typed number names: a resistor or capacitor from 1 to 8
// (rounded half to even), a transistor exactly 1 or 2; none for another
// number. The single parts are number 1 whatever is typed.
std::optional<PartId> numbered_part(PartKind kind, double number);
// The part a bill entry names ("R3", "R2.5" replaces R2); none when the entry
// replaced nothing (a transistor number other than 1 or 2).
std::optional<PartId> part_of_bill_entry(std::string_view entry);
// The entries of a bill's parts list (" R3 C1"), in their order.
std::vector<std::string> bill_entries(std::string_view list);

// The one rule for "is this part bad", used by replacement, the revelations
// and grading.
bool part_bad(const Circuit& c, PartId part);
PartSet bad_parts(const Circuit& c);

// Copies the design values of one part over its present values (a battery's
// internal resistance only: a weakened battery keeps its lowered voltage; a
// transistor's working resistances follow its restored gains).
void restore_design_part(Circuit& c, PartId part);

// Copies the present values of one part from `from` into `to` (a transistor's
// gains as they stand when powered: the parked hfe while `from` has its
// amplifier off).
void copy_present_part(const Circuit& from, PartId part, Circuit& to);

}  // namespace vg
