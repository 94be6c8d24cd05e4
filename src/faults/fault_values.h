#pragma once
// What a bad part's present values say of its fault, in the answer keys' and
// the grade's words: "R4 lowered to 6.25 Ohms (/ 8)", "C2 leaky at 1.23
// kilo-Ohms", "B1 lowered battery: 2.88 Volts at 3.00 kilo-Ohms internal
// resistance".
// Read from the values rather than from the fault drawn, so that a part hit
// twice and a part burnt by the planting are named as they now stand.
#include <string>

#include "circuit/circuit.h"
#include "faults/part_ids.h"

namespace vg {

// "30.00 Ohms", "10.00 nano-Farads", "1.10 kilo-Ohms": a value as the meters show one.
std::string value_with_unit(double value, const char* unit);

// The part's name and what is wrong with it; the name alone with "as
// designed" when nothing is.
std::string present_fault_text(const Circuit& c, PartId part);

// What clears the faults of an answer key planted on `c`: a replacement,
// and, when the battery is bad, what its replacement does not restore.
std::string clearing_text(const Circuit& c);

}  // namespace vg
