// The simulation of the powered circuit (the loop of BM_simulation_present)
// in core cycles, beside its critical-path floor (operation_floor.h). These
// machines give no performance counters: the time-stamp counter is read
// around the loop, and its ticks per core cycle are found from a chain of
// dependent additions, which takes exactly kAddCycles a link. Run it pinned
// to one CPU (bench/simulation_floor.sh runs it on each).
#include <x86intrin.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "circuit/dc_analysis.h"
#include "circuit/ac_analysis.h"
#include "circuit/simulation.h"
#include "operation_floor.h"
#include "powered_circuit.h"

namespace {

using vg::bench::kAddCycles;

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

unsigned long long ticks() {
  _mm_lfence();
  const unsigned long long t = __rdtsc();
  _mm_lfence();
  return t;
}

// Time-stamp ticks per core cycle: a chain of 8 x kLinks dependent additions.
double ticks_per_cycle() {
  constexpr long kLinks = 1 << 20;
  std::vector<double> rates;
  for (int round = 0; round < 9; ++round) {
    double x = 0;
    const double one = 1;
    const unsigned long long start = ticks();
    for (long i = 0; i < kLinks; ++i) {
      asm volatile(
          "addsd %1, %0\n\taddsd %1, %0\n\taddsd %1, %0\n\taddsd %1, %0\n\t"
          "addsd %1, %0\n\taddsd %1, %0\n\taddsd %1, %0\n\taddsd %1, %0"
          : "+x"(x)
          : "x"(one));
    }
    const unsigned long long end = ticks();
    rates.push_back(static_cast<double>(end - start) / (8.0 * kLinks * kAddCycles));
  }
  return median(rates);
}

// Median ticks of one simulation over batches of kPerBatch.
double simulation_ticks(vg::Circuit& c) {
  constexpr int kPerBatch = 200;
  volatile double sink = 0;
  std::vector<double> batches;
  for (int batch = 0; batch < 2000; ++batch) {
    const unsigned long long start = ticks();
    for (int i = 0; i < kPerBatch; ++i) {
      vg::simulation(c);
      sink = sink + c.node_voltages_ac_re[vg::present_set][1];
    }
    batches.push_back(static_cast<double>(ticks() - start) / kPerBatch);
  }
  return median(batches);
}

struct Floor {
  int dc_elimination = 0;
  int dc_solves = 0;
  int ac_elimination = 0;
  int between = 0;
  int total = 0;
};

// The floor of the powered circuit's simulation: its DC systems (the present
// set solves a second time when the gain law changes a gain) and its AC
// system, as the analyses load them, and the chains between them.
Floor simulation_floor(const vg::Circuit& powered) {
  vg::Circuit c = powered;
  vg::AnalysisState a;
  a.beta[1] = c.beta_dc[vg::present_set][1];
  a.beta[2] = c.beta_dc[vg::present_set][2];
  vg::dc_solve(c, a);
  vg::load_matrix_dc(a);
  Floor f;
  f.dc_elimination = vg::bench::elimination_floor(a.system);
  vg::bias_gains(c, a);
  const bool gains_changed =
      std::memcmp(&a.beta[1], &c.beta_dc[vg::present_set][1], 2 * sizeof(float)) != 0;
  f.dc_solves = gains_changed ? 2 : 1;
  vg::ac_control(c, a);
  vg::load_matrix_ac(c, a);
  f.ac_elimination = vg::bench::elimination_floor(a.system);
  f.between = vg::bench::values_to_dc_cycles() + (f.dc_solves - 1) * vg::bench::dc_to_dc_cycles() +
              vg::bench::dc_to_ac_cycles();
  f.total = f.dc_solves * f.dc_elimination + f.ac_elimination + f.between;
  return f;
}

}  // namespace

int main() {
  vg::Circuit c = powered_circuit();
  const Floor f = simulation_floor(c);
  if (!vg::input_resistances_at_start(c)) {
    std::fprintf(stderr, "the powered circuit limits a junction: the floor does not count it\n");
    return 1;
  }
  // The rate found before the count and again after it: a CPU taken away or
  // run at another clock while either was measured shows as two rates that
  // differ, and the count is taken again.
  double rate = 0, cycles = 0;
  for (int tries = 0; tries < 5; ++tries) {
    const double before = ticks_per_cycle();
    const double simulation = simulation_ticks(c);
    const double after = ticks_per_cycle();
    rate = (before + after) / 2;
    cycles = simulation / rate;
    if (std::abs(before - after) <= 0.01 * rate) break;
  }
  std::printf(
      "simulation_present %.0f cycles (%.3f ticks a cycle), floor %d cycles (DC elimination %d x "
      "%d, AC elimination %d, between them %d): %.2fx the floor\n",
      cycles, rate, f.total, f.dc_elimination, f.dc_solves, f.ac_elimination, f.between,
      cycles / f.total);
  return 0;
}
