#include "circuit/batch_elimination.h"

#include "circuit/batch_lanes.h"
#include "circuit/nodal_elimination.h"
#include "circuit/nodal_pattern.h"

namespace vg {

namespace {

using namespace nodal_pattern;

void single_elimination(NodalSystem& m, bool complex) {
  (complex ? nodal_elimination : real_nodal_elimination)(m);
}

#if defined(__x86_64__)
// Systems waiting for partners with the same source, run four at a time.
struct Group {
  int source = 0;
  int count = 0;
  NodalSystem* systems[kBatchLanes] = {};
};

// A group through the kernel; one system alone goes to the single
// elimination. Lanes beyond the group's count repeat its first system, so
// that they hold finite work; their solutions are written to that system
// again, with the same bits.
void run_group(Group& g, bool complex) {
  if (g.count == 1) {
    single_elimination(*g.systems[0], complex);
  } else if (g.count > 1) {
    NodalSystem* lanes[kBatchLanes];
    for (int l = 0; l < kBatchLanes; ++l) lanes[l] = g.systems[l < g.count ? l : 0];
    (complex ? batch_lanes::complex_lanes_avx2 : batch_lanes::real_lanes_avx2)(lanes, g.source);
  }
  g.count = 0;
}

void eliminate_in_lanes(std::span<NodalSystem* const> systems, bool complex) {
  Group groups[2] = {{.source = kBatteryNode}, {.source = kGeneratorNode}};
  for (NodalSystem* m : systems) {
    const int source = nodal_source(*m);
    if (source == 0) {
      single_elimination(*m, complex);
      continue;
    }
    Group& g = groups[source == kBatteryNode ? 0 : 1];
    g.systems[g.count++] = m;
    if (g.count == kBatchLanes) run_group(g, complex);
  }
  for (Group& g : groups) run_group(g, complex);
}
#endif

void eliminate(std::span<NodalSystem* const> systems, bool complex, BatchKernel kernel) {
  if (kernel == BatchKernel::kAvx2 && batch_kernel_available(kernel)) {
#if defined(__x86_64__)
    eliminate_in_lanes(systems, complex);
    return;
#endif
  }
  for (NodalSystem* m : systems) single_elimination(*m, complex);
}

}  // namespace

bool batch_kernel_available(BatchKernel kernel) {
  if (kernel == BatchKernel::kSingle) return true;
#if defined(__x86_64__)
  // The processor's features are read here, as this may run before the
  // run-time library's own start-up code has read them.
  static const bool avx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return avx2;
#else
  return false;
#endif
}

BatchKernel best_batch_kernel() {
  return batch_kernel_available(BatchKernel::kAvx2) ? BatchKernel::kAvx2 : BatchKernel::kSingle;
}

void batch_nodal_elimination(std::span<NodalSystem* const> systems, BatchKernel kernel) {
  eliminate(systems, true, kernel);
}

void batch_real_nodal_elimination(std::span<NodalSystem* const> systems, BatchKernel kernel) {
  eliminate(systems, false, kernel);
}

}  // namespace vg
