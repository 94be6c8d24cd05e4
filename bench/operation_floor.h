#pragma once
// The critical-path floor of one simulation: the longest chain of dependent
// floating-point operations from the part values to the AC solution, each
// operation counted at its latency on Zen 3, with every independent operation
// free (unlimited units, loads and stores free, branches predicted). No
// kernel, however scheduled, can finish a simulation in fewer cycles without
// changing an operation.
//
// Latencies (cycles, Zen 3):
//   addsd, subsd, mulsd      3
//   divsd, divpd            13
//   sign flip (xorpd)        1
//   cvtsd2ss, cvtss2sd       3
//   compare + branch         0 (predicted, off the chain)
#include "circuit/solver.h"

namespace vg::bench {

inline constexpr int kAddCycles = 3;
inline constexpr int kMultiplyCycles = 3;
inline constexpr int kDivideCycles = 13;
inline constexpr int kNegateCycles = 1;
inline constexpr int kConvertCycles = 3;

// The floor of eliminating a system as loaded: forward elimination and back
// substitution with the general elimination's operations, every element
// ready at cycle 0, an element that is zero as loaded and never filled in
// taking no part (no product of it is formed, as the fixed-pattern kernels
// form none). Cycles until the last solution element is ready.
int elimination_floor(const NodalSystem& loaded);

// The chains between the eliminations, counted on the load and gain code:
// from the part values to the first DC system, from a DC solution to the
// next DC system (the gain law), and from the last DC solution to the AC
// system.
int values_to_dc_cycles();
int dc_to_dc_cycles();
int dc_to_ac_cycles();

}  // namespace vg::bench
