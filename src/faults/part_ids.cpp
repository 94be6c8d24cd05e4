/*
 * Numbers the parts, names them, reads them back from bill entries, and compares or copies their
 * values. One fixed order runs through it: resistors, capacitors, transistors, then fuse, battery,
 * switch and transducer. part_index and part_at convert to and from that order, and bad_parts uses
 * it for its bits. A part is judged by its present set against the design set; restore_design_part
 * copies design over present, and copy_present_part carries present values between circuits.
 */
#include "faults/part_ids.h"

#include <cmath>
#include <cstdlib>

namespace vg {

namespace {

// Each group starts where the previous one ends. With eight resistors, eight capacitors and two
// transistors, R1 is 0, C1 is 8, Q1 is 16, F1 is 18 and T1 is 21.
constexpr int kFirstCapacitor = resistor_count;
constexpr int kFirstTransistor = kFirstCapacitor + capacitor_count;
constexpr int kFirstSingle = kFirstTransistor + transistor_count;
// The order must agree with the offsets 0 to 3 that part_index adds to kFirstSingle, or the two
// conversions stop being inverses.
constexpr PartKind kSingles[] = {PartKind::kFuse, PartKind::kBattery, PartKind::kSwitch,
                                 PartKind::kTransducer};
// Indexed by the value of PartKind, so the letters must follow the order of its enumerators.
constexpr char kLetters[] = {'R', 'C', 'Q', 'F', 'B', 'S', 'T'};

}  // namespace

int part_index(PartId part) {
  switch (part.kind) {
    case PartKind::kResistor: return part.number - 1;
    case PartKind::kCapacitor: return kFirstCapacitor + part.number - 1;
    case PartKind::kTransistor: return kFirstTransistor + part.number - 1;
    case PartKind::kFuse: return kFirstSingle;
    case PartKind::kBattery: return kFirstSingle + 1;
    case PartKind::kSwitch: return kFirstSingle + 2;
    case PartKind::kTransducer: return kFirstSingle + 3;
  }
  return 0;
}

// The index must lie between 0 and that of the transducer: nothing checks it, and a larger one
// would read past kSingles. Index 9 is not below 8 but is below 16, so it becomes C2 (9 - 8 + 1).
PartId part_at(int index) {
  if (index < kFirstCapacitor) return {PartKind::kResistor, index + 1};
  if (index < kFirstTransistor) return {PartKind::kCapacitor, index - kFirstCapacitor + 1};
  if (index < kFirstSingle) return {PartKind::kTransistor, index - kFirstTransistor + 1};
  return {kSingles[index - kFirstSingle], 1};
}

std::string part_letter(PartKind kind) { return std::string(1, kLetters[static_cast<int>(kind)]); }

std::string part_name(PartId part) { return part_letter(part.kind) + std::to_string(part.number); }

std::optional<PartId> numbered_part(PartKind kind, double number) {
  switch (kind) {
    case PartKind::kResistor:
    case PartKind::kCapacitor: {
      const int count = kind == PartKind::kResistor ? resistor_count : capacitor_count;
      // Written as a negated range so that a NaN is refused too. The range is tested before
      // rounding: with a count of 8, 8.4 is refused, while 3.7 becomes 4.
      if (!(number >= 1 && number <= count)) return std::nullopt;
      return PartId{kind, static_cast<int>(std::nearbyint(number))};
    }
    case PartKind::kTransistor:
      // Transistors are not rounded: 1.5 names none.
      if (number != 1 && number != 2) return std::nullopt;
      return PartId{kind, static_cast<int>(number)};
    // There is one part of each remaining kind, so the number given is ignored.
    default: return PartId{kind, 1};
  }
}

std::optional<PartId> part_of_bill_entry(std::string_view entry) {
  if (entry.size() < 2) return std::nullopt;
  const std::string digits(entry.substr(1));
  // strtod needs a terminated string, hence the copy. It gives 0 when no number follows the
  // letter, which numbered_part refuses for resistors, capacitors and transistors.
  const double number = std::strtod(digits.c_str(), nullptr);
  for (int k = 0; k < 7; ++k) {
    if (entry[0] == kLetters[k]) return numbered_part(static_cast<PartKind>(k), number);
  }
  return std::nullopt;
}

std::vector<std::string> bill_entries(std::string_view list) {
  std::vector<std::string> entries;
  size_t pos = 0;
  while (pos < list.size()) {
    // Runs of blanks are skipped here, and a list ending in blanks leaves the loop at the break.
    // "R4  C2 " gives "R4" and "C2".
    const size_t start = list.find_first_not_of(' ', pos);
    if (start == std::string_view::npos) break;
    // After the last entry find returns npos, the largest size_t, so the minimum turns it into the
    // end of the list.
    const size_t end = std::min(list.find(' ', start), list.size());
    entries.emplace_back(list.substr(start, end - start));
    pos = end;
  }
  return entries;
}

// Exact comparison of the values works because restore_design_part copies the design values
// unchanged. For resistors and capacitors one differing value is enough.
bool part_bad(const Circuit& c, PartId part) {
  const int n = part.number;
  switch (part.kind) {
    case PartKind::kResistor:
      return c.resistor_ohms[present_set][n] != c.resistor_ohms[design_set][n] ||
             c.resistor_failing_share[present_set][n] != c.resistor_failing_share[design_set][n] ||
             c.resistor_drift_minutes[present_set][n] != c.resistor_drift_minutes[design_set][n];
    case PartKind::kCapacitor:
      return c.capacitor_leak_ohms[present_set][n] != c.capacitor_leak_ohms[design_set][n] ||
             c.capacitor_farads[present_set][n] != c.capacitor_farads[design_set][n];
    case PartKind::kTransistor: return !transistor_healthy(c, n);
    // The fuse is judged by being open, not by differing from its design.
    case PartKind::kFuse: return c.fuse_ohms[present_set] == open_ohms;
    // The voltage is left out: a replaced battery counts as good although its voltage is still
    // lowered.
    case PartKind::kBattery: return c.battery_ohms[present_set] != c.battery_ohms[design_set];
    case PartKind::kSwitch: return c.switch_ohms[present_set] != c.switch_ohms[design_set];
    case PartKind::kTransducer:
      return c.transducer_ohms[present_set] != c.transducer_ohms[design_set];
  }
  return false;
}

PartSet bad_parts(const Circuit& c) {
  PartSet bad;
  for (int i = 0; i < kPartCount; ++i) bad[i] = part_bad(c, part_at(i));
  return bad;
}

void restore_design_part(Circuit& c, PartId part) {
  const int n = part.number;
  switch (part.kind) {
    case PartKind::kResistor:
      c.resistor_ohms[present_set][n] = c.resistor_ohms[design_set][n];
      // The failing resistance and the drift's starting value are left as they were; the fault
      // texts look at them only while the share or the minutes mark the resistor.
      c.resistor_failing_share[present_set][n] = c.resistor_failing_share[design_set][n];
      c.resistor_drift_minutes[present_set][n] = c.resistor_drift_minutes[design_set][n];
      break;
    case PartKind::kCapacitor:
      c.capacitor_leak_ohms[present_set][n] = c.capacitor_leak_ohms[design_set][n];
      c.capacitor_farads[present_set][n] = c.capacitor_farads[design_set][n];
      break;
    case PartKind::kTransistor:
      c.hfe[present_set][n] = c.hfe[design_set][n];
      c.beta_dc[present_set][n] = c.beta_dc[design_set][n];
      c.hoe[present_set][n] = c.hoe[design_set][n];
      c.hie[present_set][n] = c.hie[design_set][n];
      c.hre[present_set][n] = c.hre[design_set][n];
      // These two resistances are derived from hie and hoe, so they must be set after both have
      // been restored.
      c.transistor_ohms[present_set][n][input_side] = c.hie[present_set][n];
      c.transistor_ohms[present_set][n][output_side] = c.hoe[present_set][n].ohms();
      break;
    case PartKind::kFuse:
      c.fuse_ohms[present_set] = c.fuse_ohms[design_set];
      c.fuse_amps[present_set] = c.fuse_amps[design_set];
      break;
    case PartKind::kBattery: c.battery_ohms[present_set] = c.battery_ohms[design_set]; break;
    case PartKind::kSwitch: c.switch_ohms[present_set] = c.switch_ohms[design_set]; break;
    case PartKind::kTransducer:
      c.transducer_ohms[present_set] = c.transducer_ohms[design_set];
      break;
  }
}

// Only the present set of the target and the resistor's failing and drift-start fields are
// written; the target's design set stays as it is.
void copy_present_part(const Circuit& from, PartId part, Circuit& to) {
  const int n = part.number;
  switch (part.kind) {
    case PartKind::kResistor:
      to.resistor_ohms[present_set][n] = from.resistor_ohms[present_set][n];
      to.resistor_failing_share[present_set][n] = from.resistor_failing_share[present_set][n];
      to.resistor_failing_ohms[n] = from.resistor_failing_ohms[n];
      to.resistor_drift_minutes[present_set][n] = from.resistor_drift_minutes[present_set][n];
      to.resistor_drift_start_ohms[n] = from.resistor_drift_start_ohms[n];
      break;
    case PartKind::kCapacitor:
      to.capacitor_leak_ohms[present_set][n] = from.capacitor_leak_ohms[present_set][n];
      to.capacitor_farads[present_set][n] = from.capacitor_farads[present_set][n];
      break;
    case PartKind::kTransistor:
      to.beta_dc[present_set][n] = from.beta_dc[present_set][n];
      // While the source amplifier is off, the gain is taken from saved_hfe instead of the present
      // set.
      to.hfe[present_set][n] =
          from.amplifier_power == Power::kOff ? from.saved_hfe[n] : from.hfe[present_set][n];
      to.hie[present_set][n] = from.hie[present_set][n];
      to.hoe[present_set][n] = from.hoe[present_set][n];
      to.hre[present_set][n] = from.hre[present_set][n];
      break;
    case PartKind::kFuse:
      to.fuse_ohms[present_set] = from.fuse_ohms[present_set];
      to.fuse_amps[present_set] = from.fuse_amps[present_set];
      break;
    case PartKind::kBattery:
      to.battery_ohms[present_set] = from.battery_ohms[present_set];
      // Unlike a replacement, a copy carries the voltage too, so a weak battery arrives with both
      // of its changes.
      to.battery_volts[present_set] = from.battery_volts[present_set];
      break;
    case PartKind::kSwitch: to.switch_ohms[present_set] = from.switch_ohms[present_set]; break;
    case PartKind::kTransducer:
      to.transducer_ohms[present_set] = from.transducer_ohms[present_set];
      break;
  }
}

}  // namespace vg
