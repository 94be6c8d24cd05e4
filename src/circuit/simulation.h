#pragma once
// The one routine that recomputes the circuit: DC analysis, junction limiting
// of healthy transistors in the present set, AC analysis.
#include "circuit/analysis_state.h"
#include "circuit/circuit.h"

namespace vg {

void simulation(Circuit& c);
// The same on a given state, which holds the last analysis's working values
// afterwards.
void simulation(Circuit& c, AnalysisState& a);

}  // namespace vg
