#pragma once
// What one of the student's measurements shows on a circuit, taken by the
// instrument's own reading function: the oscilloscope with its ground clip on
// n0 and its probe on the node, the ohm-meter or the capacitor checker on
// its part, the status indicators. The debrief and the hints show these
// lines, so a reading they name reads as the student's screen showed it.
#include "circuit/circuit.h"
#include "instruments/circuit_as_read.h"
#include "instruments/fault_dictionary.h"
#include "instruments/shown_reading.h"

namespace vg {

// `c` must hold its solution for an oscilloscope reading.
ShownReading measurement_reading(const Circuit& c, Measurement m, Face face, ReadingTurn turn);

}  // namespace vg
