#pragma once
// The one routine that recomputes the circuit: DC analysis, junction limiting
// of healthy transistors in the present set, AC analysis.
#include "circuit/analysis_state.h"
#include "circuit/circuit.h"

namespace vg {

// On the thread's state (analysis_state_of_this_thread).
void simulation(Circuit& c);
// The same on a given state, which holds the last analysis's working values
// afterwards.
void simulation(Circuit& c, AnalysisState& a);

// The simulation's start puts every healthy transistor's DC input resistance
// back to design; true when none needs it.
void input_resistances_to_start(Circuit& c);
bool input_resistances_at_start(const Circuit& c);
// The rest of a simulation when `a` and the DC solution already hold what its
// DC analysis would give: the same part values solved by dc_control with
// input_resistances_at_start, its result depending on them alone.
void simulation_after_dc(Circuit& c, AnalysisState& a);
// Its first part: the junction limiting of healthy transistors in the present
// set, which repeats the DC analysis while a base-emitter voltage stands well
// above its design value; the AC analysis follows it.
void limit_junctions(Circuit& c, AnalysisState& a);

}  // namespace vg
