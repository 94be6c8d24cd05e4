#pragma once
// The DC operating point of the set named by value_set.
#include "circuit/circuit.h"

namespace vg {

// Sets the generator amplitude from its power state, solves with beta_dc and,
// for the present set, solves again with the bias-dependent gains.
void dc_control(Circuit& c);
// One solve with the working gains in place.
void dc_solve(Circuit& c);
void branch_eqs_dc(Circuit& c);
void load_matrix_dc(Circuit& c);
void save_solutions_dc(Circuit& c);
// Replaces the working gain of each healthy transistor by gain_law of its bias current.
void bias_gains(Circuit& c);
// The current gain for c.bias_current; stored in c.law_gain and returned.
// A negative current leaves the previous result.
float gain_law(Circuit& c);

}  // namespace vg
