#pragma once
// The kernel that eliminates four nodal systems side by side in AVX2
// registers; only x86-64 builds have it, and only a processor with AVX2
// runs it.
#include "circuit/batch_elimination.h"
#include "circuit/solver.h"

namespace vg::batch_lanes {

#if defined(__x86_64__)
// Each eliminates the four systems, whose right-hand sides are +0 but in row
// `source` (nodal_pattern's kBatteryNode or kGeneratorNode), and writes each
// one's solution in its column 0: the complex ones as nodal_elimination, the
// real ones as real_nodal_elimination would. The systems' elements are only
// read.
void complex_lanes_avx2(NodalSystem* const (&systems)[kBatchLanes], int source);
void real_lanes_avx2(NodalSystem* const (&systems)[kBatchLanes], int source);
#endif

}  // namespace vg::batch_lanes
