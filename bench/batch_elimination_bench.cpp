// What the batched elimination buys: four of the circuit's nodal systems
// (four faults of the dictionary, as loaded by their solves) eliminated one
// after the other by the single kernels, and side by side in the lanes of
// an AVX2 register. Each iteration starts from the loaded systems.
#include <benchmark/benchmark.h>

#include <vector>

#include "circuit/ac_analysis.h"
#include "circuit/batch_elimination.h"
#include "circuit/dc_analysis.h"
#include "circuit/nodal_elimination.h"
#include "faults/fault_catalogue.h"
#include "faults/stress.h"
#include "instruments/fault_dictionary.h"

namespace {

struct FourSystems {
  vg::NodalSystem dc[vg::kBatchLanes];
  vg::NodalSystem ac[vg::kBatchLanes];
};

// The last DC and AC systems of four faults' protected solves, faults that
// blow no fuse (R1 to R4 at the first value the catalogue gives them).
const FourSystems& four_systems() {
  static const FourSystems systems = [] {
    FourSystems s;
    const vg::Circuit powered = vg::powered_design_circuit();
    int count = 0;
    for (const vg::CatalogueFault& fault : vg::fault_catalogue()) {
      if (count == vg::kBatchLanes) break;
      vg::Circuit c = powered;
      vg::apply_fault(c, fault);
      vg::protected_simulation(c);
      if (c.fuse_ohms[vg::present_set] != powered.fuse_ohms[vg::present_set]) continue;
      vg::AnalysisState a;
      vg::dc_control(c, a);
      vg::load_matrix_dc(a);
      s.dc[count] = a.system;
      vg::ac_control(c, a);
      vg::load_matrix_ac(c, a);
      s.ac[count] = a.system;
      ++count;
    }
    return s;
  }();
  return systems;
}

enum Way { kSingle, kAvx2 };

void eliminate(benchmark::State& state, bool dc) {
  const Way way = static_cast<Way>(state.range(0));
  const vg::BatchKernel kernel = vg::BatchKernel::kAvx2;
  if (way == kAvx2 && !vg::batch_kernel_available(kernel)) {
    state.SkipWithError("no AVX2 here");
    return;
  }
  const vg::NodalSystem* loaded = dc ? four_systems().dc : four_systems().ac;
  vg::NodalSystem work[vg::kBatchLanes];
  vg::NodalSystem* pointers[vg::kBatchLanes] = {&work[0], &work[1], &work[2], &work[3]};
  for (auto _ : state) {
    for (int l = 0; l < vg::kBatchLanes; ++l) work[l] = loaded[l];
    if (way == kSingle) {
      for (vg::NodalSystem& m : work) (dc ? vg::real_nodal_elimination : vg::nodal_elimination)(m);
    } else if (dc) {
      vg::batch_real_nodal_elimination(pointers, kernel);
    } else {
      vg::batch_nodal_elimination(pointers, kernel);
    }
    benchmark::DoNotOptimize(work);
  }
  state.SetLabel(way == kSingle ? "single" : "AVX2 lanes");
}

void BM_four_dc_eliminations(benchmark::State& state) { eliminate(state, true); }
BENCHMARK(BM_four_dc_eliminations)->DenseRange(kSingle, kAvx2);

void BM_four_ac_eliminations(benchmark::State& state) { eliminate(state, false); }
BENCHMARK(BM_four_ac_eliminations)->DenseRange(kSingle, kAvx2);

}  // namespace
