#pragma once
// Start-up of the model: the fixed topology and rating tables, the design
// solution with power and generator on, and the present solution with both off.
#include "circuit/circuit.h"
#include "circuit/tables.h"

namespace vg {

// Both sets to design values, the design solution, power and generator off,
// the present solution. The caller then starts the labour clock.
void initial_computation(Circuit& c);

}  // namespace vg
