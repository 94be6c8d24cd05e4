// Finding 30 matched exercise codes of level 3 (the candidates' common part
// solved once, then each drawn code planted and weighed), on one thread and
// on every processor. The seeds are the same in every run.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "base/thread_pool.h"
#include "session/matched_exercises.h"

namespace {

void BM_matched_codes(benchmark::State& state) {
  const unsigned threads =
      state.range(0) == 0 ? vg::processor_count() : static_cast<unsigned>(state.range(0));
  vg::ThreadPool pool(threads);
  for (auto _ : state) {
    uint32_t seed = 0;
    const vg::MatchedCodes found = vg::matched_codes(
        3, 30, {}, [&] { return (seed += 104729) & ((1u << 30) - 1); }, 1, vg::kMatchedDraws, pool);
    if (found.codes.size() != 30) state.SkipWithError("fewer than 30 codes found");
    state.counters["draws"] = found.draws;
  }
  state.counters["threads"] = threads;
}
// 0: a thread a processor the process may run on; 1: a single thread.
BENCHMARK(BM_matched_codes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
