#pragma once
// The oscilloscope's measurement: the waveform between the probe node and the
// ground-clip node, read from the last solution of the working value set.
#include <cmath>

#include "circuit/circuit.h"
#include "instruments/scope_state.h"

namespace vg {

// The highest node number a clip or the probe may touch (n11).
inline constexpr int kHighestNode = ac_order;

// Amplitudes and offsets of this size or less read as "0.000" on the text
// oscilloscope (the single-precision constant, widened).
inline constexpr double kScopeZeroVolts = static_cast<double>(0.0009999f);

// Peak-to-peak volts of a node's AC phasor in one value set.
double node_ac_vpp(const Circuit& c, int set, int node);

// Sets waveform_vpp (modulus of the difference of the two phasors),
// waveform_dc (probe DC minus ground-clip DC) and waveform_note ("distorted"
// when the output of either stage, n3 or n9, swings above the battery voltage
// or below ground; else empty) from scope.ground_node and scope.probe_node,
// which must both lie between 0 and kHighestNode.
void waveform_measure(const Circuit& c, ScopeState& scope);

// True when a reading is small enough to be shown as "0.000".
// A value that is no number (which the circuit never gives) is not zero.
inline bool scope_reads_zero(double volts) { return std::fabs(volts) <= kScopeZeroVolts; }

}  // namespace vg
