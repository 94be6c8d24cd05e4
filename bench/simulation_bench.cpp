// Speed of the circuit solutions. Each benchmark also reports the heap
// allocations per iteration, which must stay 0 for simulation.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "circuit/circuit.h"
#include "base/clock.h"
#include "circuit/simulation.h"
#include "faults/stress.h"
#include "instruments/fault_dictionary.h"
#include "powered_circuit.h"

namespace {

// Each thread counts its own: the allocating benchmarks that run many
// threads (grading a class) would otherwise all wait on one cache line, and
// the figures counted here are of single-threaded loops.
thread_local long allocations = 0;

}  // namespace

// Counting replacement of the global allocation functions; the matching
// deletes release with free what this new took with malloc.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

// Runs body(c) each iteration and reports the allocations it made.
template <typename Body>
void run(benchmark::State& state, vg::Circuit& c, Body body) {
  const long before = allocations;
  for (auto _ : state) {
    body(c);
    benchmark::DoNotOptimize(c.node_voltages_ac_re);
    benchmark::ClobberMemory();
  }
  state.counters["allocations"] = benchmark::Counter(static_cast<double>(allocations - before),
                                                     benchmark::Counter::kAvgIterations);
  state.counters["state_bytes"] = sizeof(vg::Circuit);
}

void BM_simulation_design(benchmark::State& state) {
  vg::Circuit c = powered_circuit();
  c.value_set = vg::design_set;
  run(state, c, [](vg::Circuit& k) { vg::simulation(k); });
}
BENCHMARK(BM_simulation_design);

void BM_simulation_present(benchmark::State& state) {
  vg::Circuit c = powered_circuit();
  run(state, c, [](vg::Circuit& k) { vg::simulation(k); });
}
BENCHMARK(BM_simulation_present);

// The amplifier switched off: the bias currents are picoamperes, so the gain
// law changes both gains and the present set's second DC solve runs.
void BM_simulation_amplifier_off(benchmark::State& state) {
  vg::Circuit c = powered_circuit();
  vg::toggle_amplifier_power(c);
  run(state, c, [](vg::Circuit& k) { vg::simulation(k); });
}
BENCHMARK(BM_simulation_amplifier_off);

void BM_simulation_control(benchmark::State& state) {
  vg::Circuit c = powered_circuit();
  vg::RandomGenerator random;
  const vg::SettableClock clock(43200);
  run(state, c, [&](vg::Circuit& k) { vg::simulation_control(k, random, clock); });
}
BENCHMARK(BM_simulation_control);

void BM_simulation_limiting_r2_open(benchmark::State& state) {
  vg::Circuit c = powered_circuit();
  c.resistor_ohms[vg::present_set][2] = vg::open_ohms;
  run(state, c, [](vg::Circuit& k) { vg::simulation(k); });
}
BENCHMARK(BM_simulation_limiting_r2_open);

void BM_sweep_r2_1000(benchmark::State& state) {
  vg::Circuit c = powered_circuit();
  run(state, c, [](vg::Circuit& k) {
    for (int i = 0; i < 1000; ++i) {
      k.resistor_ohms[vg::present_set][2] = 1800 + 0.4 * i;
      vg::simulation(k);
    }
  });
}
BENCHMARK(BM_sweep_r2_1000)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Every single fault of the planting catalogue on every part it applies to,
// each solved from the powered design state: the debrief's groundwork.
void BM_fault_dictionary(benchmark::State& state) {
  const vg::Circuit powered = powered_circuit();
  size_t entries = 0;
  for (auto _ : state) {
    const vg::FaultDictionary dictionary = vg::build_fault_dictionary(powered);
    entries = dictionary.entries.size();
    benchmark::DoNotOptimize(dictionary.entries.data());
  }
  state.counters["faults"] = static_cast<double>(entries);
}
BENCHMARK(BM_fault_dictionary)->Unit(benchmark::kMicrosecond);

}  // namespace
