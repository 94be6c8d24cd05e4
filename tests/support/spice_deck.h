#pragma once
// SPICE netlists of the present set's circuit as the analyses see it: every
// branch a conductance, the transistors as linear controlled sources.
#include <string>

#include "circuit/circuit.h"

namespace vg::testing {

// A node's name in a netlist, and a value written with every digit.
std::string node(int n);
std::string number(double v);

// The DC circuit with the given forward gains: capacitors reduced to their
// leakage, the battery as the only source; an operating point.
std::string dc_deck(const Circuit& c, const float beta[3]);
// The AC circuit at the generator frequency: capacitances added,
// h-parameters for the transistors, the generator as the only source; one AC
// point.
std::string ac_deck(const Circuit& c, const float beta[3]);
// The AC circuit with the battery added as a DC source, solved `repetitions`
// times as an operating point and an AC point (each one's result vectors
// dropped before the next), then ngspice's time spent in the analyses
// printed ("Total analysis time (seconds) = ...").
std::string op_ac_timing_deck(const Circuit& c, const float beta[3], int repetitions);

}  // namespace vg::testing
