// Speed of the debrief after the bill: the candidates of a planting built
// (every single fault and every pair, on every core and on one), then the
// debrief and a hint over candidates already built.
#include <benchmark/benchmark.h>

#include "faults/fault_catalogue.h"
#include "session/debrief.h"
#include "session/hint.h"

namespace {

// Two planted faults of the first stage, as Make Trouble at level 2 leaves them.
struct PlantedPair {
  PlantedPair() {
    planted = powered;
    vg::apply_fault(planted, {{vg::PartKind::kResistor, 4}, vg::FaultKind::kOpen});
    vg::apply_fault(planted, {{vg::PartKind::kCapacitor, 3}, vg::FaultKind::kSmaller, 20});
    bad = vg::bad_parts(planted);
  }
  vg::Circuit powered = vg::powered_design_circuit();
  vg::Circuit planted;
  vg::PartSet bad;
};

void BM_candidates(benchmark::State& state) {
  const PlantedPair p;
  vg::ThreadPool single(1);
  vg::ThreadPool& pool = state.range(0) == 1 ? single : vg::shared_pool();
  for (auto _ : state) {
    const vg::Candidates c = vg::build_candidates(p.powered, p.planted, p.bad, 2, pool);
    benchmark::DoNotOptimize(c.all.size());
  }
}
// 0: the shared pool (a thread a core); 1: a single thread.
BENCHMARK(BM_candidates)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_debrief_once_built(benchmark::State& state) {
  const PlantedPair p;
  const vg::Candidates c = vg::build_candidates(p.powered, p.planted, p.bad, 2);
  vg::Bill bill;
  bill.bad_parts_list = " R4";
  bill.good_parts_list = " R1";
  vg::StudentReadings read;
  read.scored = {{vg::Measurement::Kind::kScope, 10},
                 {vg::Measurement::Kind::kScope, 3},
                 {vg::Measurement::Kind::kOhmMeter, 1},
                 {vg::Measurement::Kind::kOhmMeter, 4}};
  read.taken = 4;
  const vg::DebriefInput input{p.bad, {}, &p.planted, &bill, &c, read, nullptr, nullptr};
  for (auto _ : state) {
    const vg::Debrief debrief = vg::compute_debrief(input);
    benchmark::DoNotOptimize(debrief.path.size());
  }
}
BENCHMARK(BM_debrief_once_built)->Unit(benchmark::kMillisecond);

void BM_hint_once_built(benchmark::State& state) {
  const PlantedPair p;
  const vg::Candidates c = vg::build_candidates(p.powered, p.planted, p.bad, 2);
  const std::vector<vg::Measurement> read = {{vg::Measurement::Kind::kScope, 10},
                                             {vg::Measurement::Kind::kScope, 3}};
  for (auto _ : state) {
    const vg::Hint hint = vg::next_hint(c, read);
    benchmark::DoNotOptimize(hint.suspects_after);
  }
}
BENCHMARK(BM_hint_once_built)->Unit(benchmark::kMillisecond);

}  // namespace
