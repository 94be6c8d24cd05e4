// Speed of the debrief after the bill: the candidates of a planting built
// (every single fault and every pair, on every core and on one), then the
// debrief and a hint over candidates already built.
#include <benchmark/benchmark.h>

#include "planted_pair.h"
#include "session/hint.h"

namespace {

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
  const vg::Bill bill = pair_bill();
  const vg::DebriefInput input{p.bad, {}, &p.planted, &bill, &c, four_readings(), nullptr, nullptr};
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
