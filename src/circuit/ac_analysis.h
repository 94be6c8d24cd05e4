#pragma once
// The small-signal phasors of the set named by value_set at the generator
// frequency; runs after the DC analysis of the same set, on its state: it
// uses the conductances that analysis left in `a` and its node voltages.
#include "circuit/analysis_state.h"
#include "circuit/circuit.h"

namespace vg {

void ac_control(Circuit& c, AnalysisState& a);
// ac_control up to its elimination: the gains, the transistor resistances,
// the conductances and susceptances, and the system, into a.system.
void load_ac(Circuit& c, AnalysisState& a);
// The susceptances at the generator frequency and the AC input conductances.
void branch_eqs_ac(const Circuit& c, AnalysisState& a);
// The AC system from a's conductances, susceptances and gains, into a.system.
void load_matrix_ac(const Circuit& c, AnalysisState& a);
// The solution of m as the working set's AC node phasors.
void save_solutions_ac(Circuit& c, const NodalSystem& m);

}  // namespace vg
