#pragma once
// The fault dictionary: for every single fault of the planting catalogue, the
// reading each measurement would give, against the working amplifier's.
//
// Each fault is written into the powered design circuit (generator and
// amplifier on, 0.15 V peak-to-peak at 1 kHz) and solved as the protected
// solution solves it, fuse check included, but without the random burn-outs
// of over-stressed parts: those are faults of their own.
//
// The measurements are the student's: the oscilloscope on each node n1..n11
// with its ground clip on n0, the ohm-meter on each resistor, the capacitor
// checker on each capacitor, and the status indicators. A reading is told by
// how it compares with the working amplifier's, as a student compares it
// with the desired voltages and the design values: the oscilloscope's DC
// offset as designed, low or high, and its waveform as designed, low, high,
// none or distorted (as designed: within 10 % of the working amplifier's, or
// within the display's 0.001 V); a meter's reading short, open, leaky, its
// design value, or another value below or above it.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/thread_pool.h"
#include "circuit/circuit.h"
#include "faults/fault_catalogue.h"
#include "instruments/meters.h"

namespace vg {

// What every instrument would show on one solved circuit.
struct Readings {
  double dc[node_count] = {};   // volts against n0
  double vpp[node_count] = {};  // volts peak-to-peak against n0
  bool distorted = false;
  ResistorReading resistors[resistor_count + 1] = {};
  CapacitorReading capacitors[capacitor_count + 1] = {};
  bool generator_on = false, amplifier_on = false;
  double generator_volts_set = 0, generator_hertz = 0;
  PartSet bad;  // the parts All Revealed would list: the fault's own, the fuse if it blew
};
// The readings of the present set's last solution.
Readings take_readings(const Circuit& c);

struct Measurement {
  enum class Kind { kScope, kOhmMeter, kCapacitorChecker, kIndicators } kind = Kind::kScope;
  int number = 0;  // node, resistor or capacitor number
  bool operator==(const Measurement&) const = default;
};
// n1..n11, R1..R8 ohm-meter, C1..C8 checker, indicators: the order in which
// a student would reach for them (the oscilloscope costs no labour).
const std::vector<Measurement>& all_measurements();
// "n10", "R4 ohm-meter", "C3 checker", "indicators".
std::string measurement_name(Measurement m);

// The reading of one measurement against the working amplifier's, as a
// small number: equal classes, readings a student would take alike; 0 is
// "as in the working amplifier".
int reading_class(const Readings& r, const Readings& working, Measurement m);
// How far apart two oscilloscope readings at a node are, in volts: the DC
// offsets' difference plus the amplitudes' (a distorted waveform shows no
// amplitude, so all of the other's counts).
double scope_difference(const Readings& a, const Readings& b, int node);

// The powered design circuit every fault is planted into.
Circuit powered_design_circuit();
// One solution of `powered` changed by `change`, as the dictionary solves it.
template <typename Change>
Readings readings_with(const Circuit& powered, Change change);
// Solved as the dictionary solves: fuse check, then the simulation.
Readings solve_and_read(Circuit& c);

struct DictionaryEntry {
  CatalogueFault fault;
  Readings readings;
};
// Storage whose elements made without a value (resize(n)) are left unwritten,
// for a value written into them later with std::construct_at: the
// dictionary's entries, each written once by the thread that solves its
// fault. Zeroing them all first took the building thread 7 to 34 us, most of
// it fetching the lines the threads of the last build had written, and the
// threads then fetched them back.
template <typename T>
struct UnwrittenSlots : std::allocator<T> {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
  template <typename U>
  struct rebind {
    using other = UnwrittenSlots<U>;
  };
  template <typename U>
  void construct(U*) noexcept {}
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    std::construct_at(p, std::forward<Args>(args)...);
  }
};
struct FaultDictionary {
  Readings working;  // the working amplifier
  std::vector<DictionaryEntry, UnwrittenSlots<DictionaryEntry>> entries;
};
FaultDictionary build_fault_dictionary(const Circuit& powered, ThreadPool& pool = shared_pool());

template <typename Change>
Readings readings_with(const Circuit& powered, Change change) {
  Circuit c = powered;
  change(c);
  return solve_and_read(c);
}

}  // namespace vg
