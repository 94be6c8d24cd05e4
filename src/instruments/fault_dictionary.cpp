#include "instruments/fault_dictionary.h"

#include <cmath>

#include "circuit/initial_computation.h"
#include "circuit/simulation.h"
#include "circuit/unit_prefix.h"
#include "faults/stress.h"
#include "instruments/many_circuits.h"
#include "instruments/oscilloscope.h"
#include "instruments/power_switches.h"

namespace vg {

namespace {

// Classes of an oscilloscope reading's DC offset and waveform.
enum DcClass { kDcAsDesigned, kDcLow, kDcHigh, kDcClasses };
enum WaveClass { kWaveAsDesigned, kWaveLow, kWaveHigh, kWaveNone, kWaveDistorted };
// Classes of a meter's reading.
enum MeterClass { kMeterAsDesigned, kMeterShort, kMeterOpen, kMeterLeaky, kMeterLow, kMeterHigh };

constexpr double kTolerance = 0.1;

// 0 within tolerance of the working value, 1 below, 2 above.
int compare(double value, double working) {
  if (std::fabs(value - working) <= kTolerance * std::fabs(working) + kScopeZeroVolts) return 0;
  return value < working ? 1 : 2;
}

int scope_class(const Readings& r, const Readings& working, int node) {
  const int dc = compare(r.dc[node], working.dc[node]);
  int wave = kWaveDistorted;
  if (!r.distorted) {
    if (scope_reads_zero(r.vpp[node]) && !scope_reads_zero(working.vpp[node])) {
      wave = kWaveNone;
    } else {
      wave = compare(r.vpp[node], working.vpp[node]);
    }
  }
  return wave * kDcClasses + dc;
}

// A meter's value against its design value: the same figures as shown, or below or above.
int value_class(double value, double design) {
  if (value == design) return kMeterAsDesigned;
  const UnitValue a = unit_prefix(value);
  const UnitValue b = unit_prefix(design);
  if (a.prefix == b.prefix && std::nearbyint(a.value * 100) == std::nearbyint(b.value * 100)) {
    return kMeterAsDesigned;
  }
  return value < design ? kMeterLow : kMeterHigh;
}

}  // namespace

Readings take_readings(const Circuit& c) {
  Readings r;
  // The ground clip on n0, which reads 0 V in every solution: each node's
  // own DC voltage and phasor modulus are what the oscilloscope shows there.
  const int s = working_set(c);
  for (int node = 0; node < node_count; ++node) {
    r.dc[node] = c.node_voltages_dc[s][node];
    r.vpp[node] = node_ac_vpp(c, s, node);
  }
  ScopeState scope;
  waveform_measure(c, scope);
  r.distorted = !scope.waveform_note.empty();
  for (int n = 1; n <= resistor_count; ++n) r.resistors[n] = resistor_reading(c, n);
  for (int n = 1; n <= capacitor_count; ++n) r.capacitors[n] = capacitor_reading(c, n);
  r.generator_on = c.generator_power == Power::kOn;
  r.amplifier_on = c.amplifier_power == Power::kOn;
  r.generator_volts_set = c.generator_volts_set;
  r.generator_hertz = c.generator_hertz;
  r.bad = bad_parts(c);
  return r;
}

const std::vector<Measurement>& all_measurements() {
  static const std::vector<Measurement> all = [] {
    std::vector<Measurement> m;
    for (int node = 1; node <= kHighestNode; ++node) m.push_back({Measurement::Kind::kScope, node});
    for (int n = 1; n <= resistor_count; ++n) m.push_back({Measurement::Kind::kOhmMeter, n});
    for (int n = 1; n <= capacitor_count; ++n)
      m.push_back({Measurement::Kind::kCapacitorChecker, n});
    m.push_back({Measurement::Kind::kIndicators, 0});
    return m;
  }();
  return all;
}

std::string measurement_name(Measurement m) {
  switch (m.kind) {
    case Measurement::Kind::kScope: return "n" + std::to_string(m.number);
    case Measurement::Kind::kOhmMeter: return "R" + std::to_string(m.number) + " ohm-meter";
    case Measurement::Kind::kCapacitorChecker: return "C" + std::to_string(m.number) + " checker";
    case Measurement::Kind::kIndicators: return "indicators";
  }
  return "";
}

int reading_class(const Readings& r, const Readings& working, Measurement m) {
  switch (m.kind) {
    case Measurement::Kind::kScope: return scope_class(r, working, m.number);
    case Measurement::Kind::kOhmMeter: {
      const ResistorReading& x = r.resistors[m.number];
      const ResistorReading& design = working.resistors[m.number];
      if (x.state == ResistorState::kShort) return kMeterShort;
      if (x.state == ResistorState::kOpen) return kMeterOpen;
      return value_class(x.ohms, design.ohms);
    }
    case Measurement::Kind::kCapacitorChecker: {
      const CapacitorReading& x = r.capacitors[m.number];
      const CapacitorReading& design = working.capacitors[m.number];
      if (x.state == CapacitorState::kShort) return kMeterShort;
      if (x.state == CapacitorState::kLeaky) return kMeterLeaky;
      return value_class(x.farads, design.farads);
    }
    case Measurement::Kind::kIndicators:
      return r.generator_on == working.generator_on && r.amplifier_on == working.amplifier_on &&
                     r.generator_volts_set == working.generator_volts_set &&
                     r.generator_hertz == working.generator_hertz
                 ? 0
                 : 1;
  }
  return 0;
}

double scope_difference(const Readings& a, const Readings& b, int node) {
  double amplitude = std::fabs(a.vpp[node] - b.vpp[node]);
  if (a.distorted != b.distorted) amplitude = a.distorted ? b.vpp[node] : a.vpp[node];
  return std::fabs(a.dc[node] - b.dc[node]) + amplitude;
}

Circuit powered_design_circuit() {
  Circuit c;
  load_tables(c);
  initial_computation(c);
  toggle_generator_power(c);
  toggle_amplifier_power(c);
  simulation(c);
  return c;
}

Readings solve_and_read(Circuit& c) {
  protected_simulation(c);
  return take_readings(c);
}

FaultDictionary build_fault_dictionary(const Circuit& powered, ThreadPool& pool) {
  FaultDictionary dictionary;
  dictionary.working = take_readings(powered);
  // The catalogue is made of constants alone: listed once, then read by
  // every build (listing it afresh took 5 to 25 us of each).
  static const std::vector<CatalogueFault> catalogue = fault_catalogue();
  dictionary.entries.resize(catalogue.size());  // unwritten slots
  // Each fault is planted, solved (as solve_and_read solves) and read on the
  // thread that takes it, so that its circuit never leaves that thread, and
  // its entry is written there once.
  solve_generated(
      catalogue.size(), SolveKind::kProtected,
      [&](std::size_t i) {
        Circuit c = powered;
        apply_fault(c, catalogue[i]);
        return c;
      },
      [&](std::size_t i, const Circuit& c) {
        std::construct_at(&dictionary.entries[i], DictionaryEntry{catalogue[i], take_readings(c)});
      },
      pool);
  return dictionary;
}

}  // namespace vg
