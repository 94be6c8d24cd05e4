#pragma once
// The ohm-meter's and the capacitor checker's readings: each looks at the
// part's own present values (one end taken out of the circuit), never at the
// node voltages. open_ohms and closed_ohms are inclusive bounds, because
// faults write exactly those values.
#include "circuit/circuit.h"

namespace vg {

enum class ResistorState { kShort, kOpen, kValue };
struct ResistorReading {
  ResistorState state;
  double ohms;  // the present resistance (meaningful for kValue)
};
// Resistor n (1..resistor_count): short at or below closed_ohms, open at or
// above open_ohms, otherwise its present value.
ResistorReading resistor_reading(const Circuit& c, int n);

enum class CapacitorState { kShort, kLeaky, kGood };
struct CapacitorReading {
  CapacitorState state;
  double farads;  // the present capacitance (meaningful for kGood)
};
// Capacitor n (1..capacitor_count), by its leakage resistance: short at or
// below closed_ohms, leaky between the bounds, good at or above open_ohms
// (then it shows its present capacitance, changed or not).
CapacitorReading capacitor_reading(const Circuit& c, int n);

}  // namespace vg
