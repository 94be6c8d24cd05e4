#pragma once
// The oscilloscope read between its two leads: the one reading both
// interfaces, the page, the debrief and the grading take.
#include "circuit/circuit.h"
#include "instruments/circuit_as_read.h"
#include "instruments/scope_state.h"
#include "instruments/scope_trace.h"
#include "instruments/shown_reading.h"

namespace vg {

struct ScopeReading {
  ShownReading shown;
  ScopeTrace trace;  // the picture of the same waveform
};

// Measures the waveform between scope.ground_node and scope.probe_node on
// the circuit as reading `turn` finds it into the scope's last reading
// (waveform_measure) and returns what it shows:
//
//   text     "   Waveform is distorted", or the peak-to-peak volts through
//            "   ###.##  " with their prefix and " Volts, Peak to Peak.";
//            then the DC offset the same way with " Volts, DC  offset.";
//            a value of kScopeZeroVolts or less shows "0.000"
//   graphic  one line, "Probe Connected to Node# n10;  ", then
//            "Waveform distorted  " or the volts through " ###.##  " with
//            " Vpp    ", then the DC offset and " Vdc"; 0.000999 V or less
//            shows "0.00"
ScopeReading scope_reading(const Circuit& c, ScopeState& scope, Face face, ReadingTurn turn);

}  // namespace vg
