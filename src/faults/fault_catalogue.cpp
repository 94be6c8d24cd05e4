/*
 * Applies faults to the present set of a circuit, lists the regular ones and puts each into words.
 * Most kinds change a part value at once. Intermittent and drifting faults leave data on a
 * resistor instead, which fail_on_turn and drift_for turn into ohms for a given turn or time. Both
 * overwrite the present resistance, and drift_for reads its end value from there, so each call
 * needs a circuit that still holds the values apply_fault left.
 */
#include "faults/fault_catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "faults/fault_values.h"
#include "faults/stress.h"

namespace vg {

// The part number indexes the arrays directly, so it must lie within its kind's range, counted
// from 1. For the kinds that divide by m, m must not be 0.
void apply_fault(Circuit& c, const CatalogueFault& fault) {
  const int n = fault.part.number;
  const int m = fault.m;
  switch (fault.kind) {
    case FaultKind::kDead: transistor_failure(c, n); return;
    case FaultKind::kBlown: c.fuse_ohms[present_set] = open_ohms; return;
    case FaultKind::kWeak:
      // With m 3 and loss 5, a 10 volt battery gains 3000 ohms inside and loses 75 + 5 = 80 % of
      // its voltage, which leaves 2 volts.
      c.battery_ohms[present_set] = c.battery_ohms[present_set] + 1000.0 * m;
      c.battery_volts[present_set] -= c.battery_volts[present_set] * (75.0 + fault.loss) / 100.0;
      return;
    case FaultKind::kStuckOpen: c.switch_ohms[present_set] = open_ohms; return;
    case FaultKind::kShorted:
      if (fault.part.kind == PartKind::kTransducer) c.transducer_ohms[present_set] = closed_ohms;
      if (fault.part.kind == PartKind::kResistor) c.resistor_ohms[present_set][n] = closed_ohms;
      if (fault.part.kind == PartKind::kCapacitor)
        c.capacitor_leak_ohms[present_set][n] = closed_ohms;
      return;
    case FaultKind::kOpen: c.resistor_ohms[present_set][n] = open_ohms; return;
    case FaultKind::kMultiplied:
      // The factor works on the present value, not the design value, so a second fault on the same
      // resistor adds to the first.
      c.resistor_ohms[present_set][n] = c.resistor_ohms[present_set][n] * m;
      return;
    case FaultKind::kDivided:
      c.resistor_ohms[present_set][n] = c.resistor_ohms[present_set][n] / m;
      return;
    case FaultKind::kLeaky:
    case FaultKind::kVeryLeaky: {
      // The leak is sized against the capacitor's reactance at the generator's present frequency,
      // 1 / (2 pi f C), and is worked out once, here. For 1 microfarad at 1000 Hz that is about
      // 159 ohms: with m 16, leaky gives about 2546 ohms and very leaky about 10.
      const double reactance =
          1.0 / (c.capacitor_farads[present_set][n] * c.generator_hertz * pi * 2.0);
      c.capacitor_leak_ohms[present_set][n] =
          fault.kind == FaultKind::kLeaky ? m * reactance : reactance / m;
      return;
    }
    case FaultKind::kSmaller:
      c.capacitor_farads[present_set][n] = c.capacitor_farads[present_set][n] / m;
      return;
    case FaultKind::kIntermittentOpen:
    case FaultKind::kIntermittentShorted:
      // The resistance itself stays as it is; fail_on_turn puts the failing ohms in on the turns
      // its draw picks.
      c.resistor_failing_share[present_set][n] = fault.share;
      c.resistor_failing_ohms[n] =
          fault.kind == FaultKind::kIntermittentOpen ? open_ohms : closed_ohms;
      return;
    // The start is stored first because it may come from the present resistance, which the next
    // step overwrites with the end value. From then on the present set holds where the drift ends,
    // not where it begins.
    case FaultKind::kDrifting:
      c.resistor_drift_start_ohms[n] =
          fault.start_ohms > 0 ? fault.start_ohms : c.resistor_ohms[present_set][n];
      c.resistor_ohms[present_set][n] = fault.final_ohms;
      c.resistor_drift_minutes[present_set][n] = fault.minutes;
      return;
  }
}

namespace {

// True when `holds` is true of some resistor of `c`: the only parts that
// fail now and then or drift.
bool some_resistor(const Circuit& c, bool (*holds)(const Circuit&, PartId)) {
  for (int n = 1; n <= resistor_count; ++n) {
    if (holds(c, {PartKind::kResistor, n})) return true;
  }
  return false;
}

}  // namespace

double minutes_switched_on(const Circuit& c, double seconds) {
  // A negative time stands for an amplifier that is not switched on.
  if (c.amplifier_on_seconds < 0) return 0;
  constexpr double kDaySeconds = 24 * 3600.0;
  double passed = std::floor(seconds) - std::floor(c.amplifier_on_seconds);
  // Switched on at 86390 and read at 50, the difference is -86340; adding 86400 gives 60 seconds,
  // so 1 minute.
  if (passed < 0) passed += kDaySeconds;  // midnight passed
  return passed / 60;
}

bool part_drifts(const Circuit& c, PartId part) {
  // The kind is tested first, because the number is an index into the resistor arrays only for a
  // resistor.
  return part.kind == PartKind::kResistor && c.resistor_drift_minutes[present_set][part.number] > 0;
}

bool drifts(const Circuit& c) { return some_resistor(c, part_drifts); }

bool drift_for(Circuit& c, double minutes) {
  bool moving = false;
  for (int n = 1; n <= resistor_count; ++n) {
    const double span = c.resistor_drift_minutes[present_set][n];
    // Once its span is over, a resistor needs no change, as the present set already holds its end
    // value. It then no longer counts as moving, so the result is true only while some drift is
    // still under way.
    if (span <= 0 || minutes >= span) continue;
    const double start = c.resistor_drift_start_ohms[n];
    const double final = c.resistor_ohms[present_set][n];
    // A straight line from start to end: from 1000 to 5000 ohms over 10 minutes, minute 4 gives
    // 1000 + 4000 * 0.4 = 2600. Negative minutes count as 0.
    c.resistor_ohms[present_set][n] = start + (final - start) * (std::max(0.0, minutes) / span);
    moving = true;
  }
  return moving;
}

// Takes the failing share and the drift time back from the design set. If they stayed from an
// earlier fault, fail_on_turn or drift_for could write over the value that alter_resistor has just
// set.
void hold_resistor_value(Circuit& c, int n) {
  c.resistor_failing_share[present_set][n] = c.resistor_failing_share[design_set][n];
  c.resistor_drift_minutes[present_set][n] = c.resistor_drift_minutes[design_set][n];
}

// The answer depends on the arguments alone, with no generator state to carry, so the same part
// and turn give the same result each time. The part index starts at bit 40, which keeps it apart
// from turn numbers below 2^40.
bool fails_on_turn(double share, int part_index, long turn) {
  // splitmix64 of the part and the turn: an even draw 0 <= u < 1.
  uint64_t z = (static_cast<uint64_t>(part_index) << 40) + static_cast<uint64_t>(turn) +
               0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The shift keeps the top 53 bits, as many as a double holds exactly, and the factor 2^-53
  // brings them below 1. So a share of 0 never fails and a share of 1 fails on every turn.
  const double u = static_cast<double>(z >> 11) * 0x1p-53;
  return u < share;
}

bool part_fails_now_and_then(const Circuit& c, PartId part) {
  return part.kind == PartKind::kResistor && c.resistor_failing_share[present_set][part.number] > 0;
}

std::string_view reading_note(const Circuit& c, PartId part) {
  // The order decides for a resistor with both faults: it gets the intermittent note.
  if (part_fails_now_and_then(c, part)) return kIntermittentNote;
  if (part_drifts(c, part)) return kDriftNote;
  return {};
}

std::string_view reading_note(const Circuit& c) {
  for (int i = 0; i < kPartCount; ++i) {
    // The first part with a note, in part_at's order, speaks for the whole circuit.
    const std::string_view note = reading_note(c, part_at(i));
    if (!note.empty()) return note;
  }
  return {};
}

bool fails_now_and_then(const Circuit& c) { return some_resistor(c, part_fails_now_and_then); }

bool fail_on_turn(Circuit& c, long turn) {
  bool failed = false;
  for (int n = 1; n <= resistor_count; ++n) {
    const double share = c.resistor_failing_share[present_set][n];
    // Each resistor has its own draw, so several can fail on the same turn.
    if (share > 0 && fails_on_turn(share, part_index({PartKind::kResistor, n}), turn)) {
      c.resistor_ohms[present_set][n] = c.resistor_failing_ohms[n];
      failed = true;
    }
  }
  return failed;
}

// Holds one entry per transistor, 13 for fuse, battery, switch and transducer, 18 per resistor (2
// + 8 + 8) and 25 per capacitor (1 + 3 * 8). Intermittent and drifting faults are not listed, as
// they need a share, or minutes and ohms, of their own.
std::vector<CatalogueFault> fault_catalogue() {
  std::vector<CatalogueFault> all;
  for (int t = 1; t <= transistor_count; ++t)
    all.push_back({{PartKind::kTransistor, t}, FaultKind::kDead});
  all.push_back({{PartKind::kFuse, 1}, FaultKind::kBlown});
  for (int step = 1; step <= 10; ++step)
    all.push_back({{PartKind::kBattery, 1}, FaultKind::kWeak, step, 5});
  all.push_back({{PartKind::kSwitch, 1}, FaultKind::kStuckOpen});
  all.push_back({{PartKind::kTransducer, 1}, FaultKind::kShorted});
  for (int n = 1; n <= resistor_count; ++n) {
    const PartId r{PartKind::kResistor, n};
    all.push_back({r, FaultKind::kShorted});
    all.push_back({r, FaultKind::kOpen});
    for (int m = 8; m <= 15; ++m) all.push_back({r, FaultKind::kMultiplied, m});
    for (int m = 8; m <= 15; ++m) all.push_back({r, FaultKind::kDivided, m});
  }
  for (int n = 1; n <= capacitor_count; ++n) {
    const PartId cap{PartKind::kCapacitor, n};
    all.push_back({cap, FaultKind::kShorted});
    for (const FaultKind kind : {FaultKind::kLeaky, FaultKind::kVeryLeaky, FaultKind::kSmaller}) {
      for (int m = 16; m <= 23; ++m) all.push_back({cap, kind, m});
    }
  }
  return all;
}

std::string fault_description(const CatalogueFault& fault) {
  const std::string name = part_name(fault.part) + " ";
  const std::string m = std::to_string(fault.m);
  switch (fault.kind) {
    case FaultKind::kDead: return name + "dead";
    case FaultKind::kBlown: return name + "blown";
    case FaultKind::kWeak: return name + "weak (+" + m + " kOhm inside)";
    case FaultKind::kStuckOpen: return name + "stuck open";
    case FaultKind::kShorted: return name + "shorted";
    case FaultKind::kOpen: return name + "open";
    case FaultKind::kMultiplied: return name + "x " + m;
    case FaultKind::kDivided: return name + "/ " + m;
    case FaultKind::kLeaky: return name + "leaky (" + m + " x reactance)";
    case FaultKind::kVeryLeaky: return name + "very leaky (reactance / " + m + ")";
    case FaultKind::kSmaller: return name + "capacitance / " + m;
    case FaultKind::kIntermittentOpen:
    case FaultKind::kIntermittentShorted:
      // The share is rounded to a whole percentage, halves upwards: 0.125 reads as 13 %.
      return name + (fault.kind == FaultKind::kIntermittentOpen ? "open" : "shorted") + " on " +
             std::to_string(std::lround(fault.share * 100)) + " % of readings";
    // A start of 0 leaves out the "from" part, matching apply_fault, which then begins at the
    // resistance it finds.
    case FaultKind::kDrifting:
      return name + "drifting " +
             (fault.start_ohms > 0 ? "from " + value_with_unit(fault.start_ohms, "Ohms") + " "
                                   : std::string()) +
             "to " + value_with_unit(fault.final_ohms, "Ohms") + " over " +
             std::to_string(fault.minutes) + (fault.minutes == 1 ? " minute" : " minutes");
  }
  return name;
}

}  // namespace vg
