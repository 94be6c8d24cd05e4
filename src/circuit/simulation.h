#pragma once
// The one routine that recomputes the circuit: DC analysis, junction limiting
// of healthy transistors in the present set, AC analysis.
#include "circuit/circuit.h"

namespace vg {

void simulation(Circuit& c);

}  // namespace vg
