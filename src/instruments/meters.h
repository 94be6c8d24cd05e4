#pragma once
// The ohm-meter's and the capacitor checker's readings: each looks at the
// part's own present values (one end taken out of the circuit), never at the
// node voltages. open_ohms and closed_ohms are inclusive bounds, because
// faults write exactly those values.
#include "circuit/circuit.h"
#include "instruments/circuit_as_read.h"
#include "instruments/shown_reading.h"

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

// The meters on the circuit as reading `turn` finds it, with the lines they show: the design
// value through " Design value: ###.##" (text) or " Design:###.##" (the
// status row) with its prefix and unit, then the short, the open or leak,
// or the measured value. The text face puts a blank line between the two.
struct OhmMeterReading {
  ResistorReading value;
  ShownReading shown;
};
OhmMeterReading ohm_meter_reading(const Circuit& c, int n, Face face, ReadingTurn turn);

struct CheckerReading {
  CapacitorReading value;
  ShownReading shown;
};
CheckerReading capacitor_checker_reading(const Circuit& c, int n, Face face, ReadingTurn turn);

}  // namespace vg
