// Many circuits at once: every single fault of the catalogue (the fault
// dictionary's solves) and every pair of two faults on different parts (the
// debrief's), solved as the dictionary solves them, on one thread and on
// every processor.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "faults/fault_catalogue.h"
#include "instruments/fault_dictionary.h"
#include "instruments/many_circuits.h"

namespace {

const std::vector<vg::CatalogueFault>& catalogue() {
  static const std::vector<vg::CatalogueFault> list = vg::fault_catalogue();
  return list;
}

const vg::Circuit& powered() {
  static const vg::Circuit c = vg::powered_design_circuit();
  return c;
}

unsigned threads_of(const benchmark::State& state) {
  return state.range(0) == 0 ? vg::processor_count() : static_cast<unsigned>(state.range(0));
}

void BM_single_faults(benchmark::State& state) {
  vg::ThreadPool pool(threads_of(state));
  std::vector<vg::Circuit> circuits(catalogue().size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < circuits.size(); ++i) {
      circuits[i] = powered();
      vg::apply_fault(circuits[i], catalogue()[i]);
    }
    vg::solve_each(circuits, vg::SolveKind::kProtected, pool);
    benchmark::DoNotOptimize(circuits.data());
  }
  state.counters["circuits"] = static_cast<double>(circuits.size());
  state.counters["threads"] = pool.threads();
}
BENCHMARK(BM_single_faults)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The fault dictionary as the debrief builds it: every fault planted, solved
// and read on the pool's threads.
void BM_fault_dictionary_on(benchmark::State& state) {
  vg::ThreadPool pool(threads_of(state));
  std::size_t entries = 0;
  for (auto _ : state) {
    const vg::FaultDictionary dictionary = vg::build_fault_dictionary(powered(), pool);
    entries = dictionary.entries.size();
    benchmark::DoNotOptimize(dictionary.entries.data());
  }
  state.counters["circuits"] = static_cast<double>(entries);
  state.counters["threads"] = pool.threads();
}
BENCHMARK(BM_fault_dictionary_on)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// Every pair of faults on two different parts, planted, solved and read on
// the pool's threads: the circuits are made as they are solved, none kept.
void BM_fault_pairs(benchmark::State& state) {
  vg::ThreadPool pool(threads_of(state));
  const std::vector<vg::CatalogueFault>& all = catalogue();
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      if (!(all[i].part == all[j].part)) pairs.emplace_back(i, j);
    }
  }
  std::vector<double> output_volts(pairs.size());
  for (auto _ : state) {
    vg::solve_generated(
        pairs.size(), vg::SolveKind::kProtected,
        [&](std::size_t k) {
          vg::Circuit c = powered();
          vg::apply_fault(c, all[pairs[k].first]);
          vg::apply_fault(c, all[pairs[k].second]);
          return c;
        },
        [&](std::size_t k, const vg::Circuit& c) {
          output_volts[k] = c.node_voltages_ac_re[vg::present_set][10];
        },
        pool);
    benchmark::DoNotOptimize(output_volts.data());
  }
  state.counters["circuits"] = static_cast<double>(pairs.size());
  state.counters["threads"] = pool.threads();
}
BENCHMARK(BM_fault_pairs)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
