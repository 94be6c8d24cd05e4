/*
 * Puts into words how a part's present values differ from its design values. present_fault_text
 * asks part_bad first, then picks the wording by kind of part; resistors and capacitors have
 * helpers of their own because several things can go wrong with them. Figures pass through
 * value_with_unit, which scales them with unit_prefix. The circuit is read and left unchanged, so
 * a text describes the part as it stands at the call.
 */
#include "faults/fault_values.h"

#include <cmath>
#include <cstdio>

#include "circuit/unit_prefix.h"

namespace vg {

namespace {

// " (x 11)" or " (/ 8)" when `present` is a whole multiple or fraction of
// `design`, as the planting's factors are; empty otherwise.
std::string factor_text(double present, double design) {
  // The larger value is divided by the smaller, so the factor comes out at 1 or more in both
  // directions. From 100 to 1100 it is 11 and gives " (x 11)"; from 50 to 6.25 it is 8 and gives "
  // (/ 8)". The tolerance absorbs rounding in the division. A part hit by x 8 and then / 10 has a
  // factor of 1.25, which rounds to 1 and adds no text.
  const bool up = present > design;
  const double factor = up ? present / design : design / present;
  const double whole = std::round(factor);
  if (whole < 2 || std::fabs(factor - whole) > 1e-6 * whole) return {};
  return std::string(up ? " (x " : " (/ ") + std::to_string(static_cast<long>(whole)) + ")";
}

// "raised to 1.10 kilo-Ohms (x 11)", "lowered to 6.25 Ohms (/ 8)".
std::string changed_text(double present, double design, const char* unit) {
  return std::string(present > design ? "raised to " : "lowered to ") +
         value_with_unit(present, unit) + factor_text(present, design);
}

// "10 minutes", "1 minute".
std::string minutes_text(double minutes) {
  const long whole = std::lround(minutes);
  return std::to_string(whole) + (whole == 1 ? " minute" : " minutes");
}

std::string resistor_text(const Circuit& c, int n) {
  const double share = c.resistor_failing_share[present_set][n];
  // The intermittent and drifting cases come before the steady ones, because such a resistor may
  // hold its design resistance in the present set, and changed_text would then call it lowered.
  if (share > c.resistor_failing_share[design_set][n]) {
    return std::string(c.resistor_failing_ohms[n] >= open_ohms ? "open" : "shorted") + " on " +
           std::to_string(std::lround(share * 100)) + " % of readings";
  }
  const double present = c.resistor_ohms[present_set][n];
  const double design = c.resistor_ohms[design_set][n];
  const double minutes = c.resistor_drift_minutes[present_set][n];
  // For a drifting resistor the present set holds the final value; the starting value has a field
  // of its own.
  if (minutes > c.resistor_drift_minutes[design_set][n]) {
    return "drifting from " + value_with_unit(c.resistor_drift_start_ohms[n], "Ohms") + " to " +
           value_with_unit(present, "Ohms") + " over " + minutes_text(minutes);
  }
  if (present >= open_ohms) return "open";
  if (present <= closed_ohms) return "shorted";
  return changed_text(present, design, "Ohms");
}

std::string capacitor_text(const Circuit& c, int n) {
  std::string text;
  const double leak = c.capacitor_leak_ohms[present_set][n];
  // Leakage and capacitance are tested separately, since a capacitor hit twice can have both
  // wrong; the two phrases are then joined by "and".
  if (leak != c.capacitor_leak_ohms[design_set][n]) {
    text = leak <= closed_ohms ? "shorted" : "leaky at " + value_with_unit(leak, "Ohms");
  }
  const double farads = c.capacitor_farads[present_set][n];
  const double design = c.capacitor_farads[design_set][n];
  if (farads != design) {
    text += (text.empty() ? "" : " and ") + std::string("capacitance ") +
            changed_text(farads, design, "Farads");
  }
  return text;
}

}  // namespace

std::string value_with_unit(double value, const char* unit) {
  const UnitValue shown = unit_prefix(value);
  char number[32];
  std::snprintf(number, sizeof number, "%.2f", shown.value);
  // Leading blanks of the prefix are dropped so that one blank stands between number and unit,
  // with or without a prefix.
  std::string prefix = shown.prefix;
  while (!prefix.empty() && prefix.front() == ' ') prefix.erase(prefix.begin());
  return std::string(number) + " " + prefix + unit;
}

std::string present_fault_text(const Circuit& c, PartId part) {
  const std::string name = part_name(part) + " ";
  // The helpers below assume a difference: without this test a good resistor would read as
  // "lowered to" its own design value.
  if (!part_bad(c, part)) return name + "as designed";
  switch (part.kind) {
    case PartKind::kResistor: return name + resistor_text(c, part.number);
    case PartKind::kCapacitor: return name + capacitor_text(c, part.number);
    case PartKind::kTransistor: return name + "dead";
    case PartKind::kFuse: return name + "blown";
    case PartKind::kBattery:
      return name + "lowered battery: " + value_with_unit(c.battery_volts[present_set], "Volts") +
             " at " + value_with_unit(c.battery_ohms[present_set], "Ohms") + " internal resistance";
    case PartKind::kSwitch: return name + "stuck open";
    case PartKind::kTransducer: return name + "shorted";
  }
  return name;
}

std::string clearing_text(const Circuit& c) {
  std::string text = "Replacing a bad part clears its fault.\n";
  // A replaced battery keeps its lowered voltage (restore_design_part).
  if (part_bad(c, {PartKind::kBattery, 1})) {
    text +=
        "Replacing B1 restores its internal resistance but not its voltage: only an\n"
        "experiment setting B1 to " +
        value_with_unit(c.battery_volts[design_set], "Volts") +
        " (M) or Total Self Repair (J) does; until\n"
        "then the amplifier stays weak.\n";
  }
  return text;
}

}  // namespace vg
