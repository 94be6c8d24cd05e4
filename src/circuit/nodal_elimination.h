#pragma once
// The elimination of the two systems the analyses build, on the elements that
// the circuit's wiring lets become non-zero.
#include "circuit/solver.h"

namespace vg {

// Solves a system the analyses build with the bits gaussian_elimination
// gives: the circuit's wiring fixes which elements can become non-zero, and
// only those are worked on. Any other system, among them one whose first
// pivot needs a row exchange, goes to gaussian_elimination.
void nodal_elimination(NodalSystem& m);
// The same for the DC system, whose imaginary parts are all zero: the real
// parts are worked on alone, and the imaginary parts of the solution are
// written as the complex elimination leaves them.
void real_nodal_elimination(NodalSystem& m);

}  // namespace vg
