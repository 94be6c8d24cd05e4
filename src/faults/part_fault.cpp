/*
 * Sorts the state of one part into one of five fault names and a short phrase, by comparing its
 * present values with its design values. part_fault branches on the kind of part; resistors, the
 * switch and the transducer share by_ohms, while the other kinds have tests of their own. A good
 * part carries no name. fault_name_text and fault_name_of convert between names and their words.
 */
#include "faults/part_fault.h"

#include <cstdio>

#include "circuit/unit_prefix.h"

namespace vg {

namespace {

// "6.25 Ohms", "2.00 kilo-Ohms", "1.23 micro-Farads".
std::string value_text(double value, std::string_view unit) {
  const UnitValue scaled = unit_prefix(value);
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.2f ", scaled.value);
  std::string prefix;
  // Blanks anywhere in the prefix are left out; the one blank after the number comes from the
  // format.
  for (char c : scaled.prefix) {
    if (c != ' ') prefix += c;
  }
  return digits + prefix + std::string(unit);
}

// The two values must differ: equal ones would read "raised to". The callers test for equality
// first.
PartFault changed(double present, double design, std::string_view unit) {
  return {FaultName::kValueChanged,
          std::string(present < design ? "lowered to " : "raised to ") + value_text(present, unit)};
}

// A two-ended part by its resistance: open, shorted or changed.
PartFault by_ohms(double present, double design) {
  // Equality is tested before the limits, so a part whose design resistance itself lies at or
  // beyond a limit still counts as good.
  if (present == design) return {std::nullopt, "good"};
  if (present >= open_ohms) return {FaultName::kOpen, "open"};
  if (present <= closed_ohms) return {FaultName::kShorted, "shorted"};
  return changed(present, design, "Ohms");
}

}  // namespace

std::string_view fault_name_text(FaultName name) {
  switch (name) {
    case FaultName::kOpen: return "open";
    case FaultName::kShorted: return "shorted";
    case FaultName::kValueChanged: return "value changed";
    case FaultName::kLeaky: return "leaky";
    case FaultName::kDead: return "dead";
  }
  return "";
}

std::optional<FaultName> fault_name_of(std::string_view text) {
  // Searching the names with fault_name_text keeps both directions in step. The match is exact, so
  // "Leaky" gives none.
  for (FaultName name : kFaultNames) {
    if (fault_name_text(name) == text) return name;
  }
  return std::nullopt;
}

PartFault part_fault(const Circuit& c, PartId part) {
  const int n = part.number;
  const PartFault good{std::nullopt, "good"};
  switch (part.kind) {
    case PartKind::kResistor:
      // The share is tested before the resistance, which may still equal the design's while the
      // part fails now and then.
      if (c.resistor_failing_share[present_set][n] > 0) {
        return c.resistor_failing_ohms[n] >= open_ohms
                   ? PartFault{FaultName::kOpen, "open now and then"}
                   : PartFault{FaultName::kShorted, "shorted now and then"};
      }
      return by_ohms(c.resistor_ohms[present_set][n], c.resistor_ohms[design_set][n]);
    case PartKind::kCapacitor: {
      const double leak = c.capacitor_leak_ohms[present_set][n];
      // Leakage is judged before capacitance: a capacitor that leaks and has also lost capacitance
      // is named leaky, and its capacitance goes unmentioned.
      if (leak <= closed_ohms) return {FaultName::kShorted, "shorted"};
      if (leak != c.capacitor_leak_ohms[design_set][n]) return {FaultName::kLeaky, "leaky"};
      const double farads = c.capacitor_farads[present_set][n];
      const double design = c.capacitor_farads[design_set][n];
      return farads == design ? good : changed(farads, design, "Farads");
    }
    case PartKind::kTransistor:
      return transistor_healthy(c, n) ? good : PartFault{FaultName::kDead, "dead"};
    case PartKind::kFuse: return part_bad(c, part) ? PartFault{FaultName::kOpen, "blown"} : good;
    case PartKind::kBattery: return part_bad(c, part) ? PartFault{FaultName::kDead, "weak"} : good;
    case PartKind::kSwitch: {
      PartFault f = by_ohms(c.switch_ohms[present_set], c.switch_ohms[design_set]);
      // Only the wording changes; the name stays kOpen, so "open" is still the matching answer.
      if (f.name == FaultName::kOpen) f.was = "stuck open";
      return f;
    }
    case PartKind::kTransducer:
      return by_ohms(c.transducer_ohms[present_set], c.transducer_ohms[design_set]);
  }
  return good;
}

}  // namespace vg
