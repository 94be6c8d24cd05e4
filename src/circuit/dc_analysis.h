#pragma once
// The DC operating point of the set named by value_set.
#include "circuit/analysis_state.h"
#include "circuit/circuit.h"

namespace vg {

// Sets the generator amplitude from its power state, solves with beta_dc and,
// for the present set, solves again with the bias-dependent gains. The
// conductances and gains it used stay in `a` for the AC analysis. True when
// its result depends on the part values alone: false when a bias current was
// negative or undefined, so that a gain came from the law's last result.
bool dc_control(Circuit& c, AnalysisState& a);
// The same on the thread's state (analysis_state_of_this_thread), for a caller
// that needs only the DC solution.
void dc_control(Circuit& c);
// One solve with the gains in a.beta.
void dc_solve(Circuit& c, AnalysisState& a);
// dc_solve up to its elimination: the transistor resistances, the branch
// conductances and the system, into a.system.
void load_dc(Circuit& c, AnalysisState& a);
// The generator amplitude in use, from the generator's power state, as
// dc_control starts by setting it.
void generator_volts_in_use(Circuit& c);
// The branch conductances and the battery's EMF of the working set.
void branch_eqs_dc(const Circuit& c, AnalysisState& a);
// The DC system from a's conductances and gains, into a.system.
void load_matrix_dc(AnalysisState& a);
// The solution of m as the working set's DC node voltages, negatives as 0 V.
void save_solutions_dc(Circuit& c, const NodalSystem& m);
// Replaces the working gain of each healthy transistor by gain_law of its
// bias current; c.last_law_gain follows each result. True when every current
// gave its own gain (none was negative or undefined).
bool bias_gains(Circuit& c, AnalysisState& a);
// The current gain for a bias current in amperes; a negative or undefined
// current gives `previous`, the law's last result.
float gain_law(double amps, float previous);

}  // namespace vg
