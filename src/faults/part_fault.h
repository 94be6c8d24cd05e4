#pragma once
// What is wrong with one part as it stands, in the words a student commits
// to before replacing it: open, shorted, value changed, leaky or dead; and
// what it was, in short ("lowered to 6.25 Ohms").
//
// A resistor or the transducer is open at or above open_ohms, shorted at or
// below closed_ohms, else changed in value (one that fails now and then is
// open or shorted as it fails); a capacitor is shorted at or below
// closed_ohms of leakage, leaky with any other leakage than its design's,
// else changed in capacitance; a transistor is dead; a blown fuse and a stuck
// switch are open; a weak battery is dead.
#include <optional>
#include <string>
#include <string_view>

#include "circuit/circuit.h"
#include "faults/part_ids.h"

namespace vg {

enum class FaultName { kOpen, kShorted, kValueChanged, kLeaky, kDead };
inline constexpr FaultName kFaultNames[] = {FaultName::kOpen, FaultName::kShorted,
                                            FaultName::kValueChanged, FaultName::kLeaky,
                                            FaultName::kDead};

// "open", "shorted", "value changed", "leaky", "dead".
std::string_view fault_name_text(FaultName name);
// The name of a text as fault_name_text gives it; none for any other text.
std::optional<FaultName> fault_name_of(std::string_view text);

struct PartFault {
  std::optional<FaultName> name;  // none for a good part
  std::string was;                // "open", "lowered to 6.25 Ohms", "good", ...
};

PartFault part_fault(const Circuit& c, PartId part);

}  // namespace vg
