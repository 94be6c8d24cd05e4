#pragma once
// The circuit's nodal systems solved four at a time: lane l of every vector
// operation works on system l and keeps the results of the operations
// nodal_elimination and real_nodal_elimination do on it alone, in their
// order, so that each solution has the bits of its own elimination.
#include <span>

#include "circuit/solver.h"

namespace vg {

// Systems in one run of the kernel.
inline constexpr int kBatchLanes = 4;

// How the systems are solved: four at a time in AVX2 registers, or each by
// the single elimination (processors without AVX2, and the page).
enum class BatchKernel { kAvx2, kSingle };
// True when this program holds the kernel and the processor runs it.
bool batch_kernel_available(BatchKernel kernel);
// AVX2 where the processor has it, else the single elimination.
BatchKernel best_batch_kernel();

// Solves every system of `systems` (any number, each one once) as
// nodal_elimination solves it: the solution in column 0 of rows 1..11, with
// its bits. With kAvx2 the systems that fit the same fill pattern are
// eliminated four at a time; any other, and one left without partners, goes
// to nodal_elimination itself. Only the solutions are to be read afterwards:
// the other elements are as loaded or as an elimination left them.
void batch_nodal_elimination(std::span<NodalSystem* const> systems,
                             BatchKernel kernel = best_batch_kernel());
// The same for DC systems, as real_nodal_elimination solves each.
void batch_real_nodal_elimination(std::span<NodalSystem* const> systems,
                                  BatchKernel kernel = best_batch_kernel());

}  // namespace vg
