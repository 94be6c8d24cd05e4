#pragma once
// The small-signal phasors of the set named by value_set at the generator
// frequency; runs after the DC analysis of the same set and uses its
// conductances and node voltages.
#include "circuit/circuit.h"

namespace vg {

void ac_control(Circuit& c);
void branch_eqs_ac(Circuit& c);
void load_matrix_ac(Circuit& c);
void save_solutions_ac(Circuit& c);

}  // namespace vg
