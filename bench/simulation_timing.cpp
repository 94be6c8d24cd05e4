// The loop of BM_simulation_present (simulation_bench.cpp) timed without
// Google Benchmark, which the web build has no library of: it runs the
// solution of the powered circuit for about a second, in batches, and prints
// the median nanoseconds of one solution over the batches.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "powered_circuit.h"

int main() {
  using Clock = std::chrono::steady_clock;
  vg::Circuit c = powered_circuit();
  volatile double sink = 0;
  constexpr int kPerBatch = 200;
  std::vector<double> batch_ns;
  const auto start = Clock::now();
  while (Clock::now() - start < std::chrono::seconds(1) || batch_ns.size() < 5) {
    const auto before = Clock::now();
    for (int i = 0; i < kPerBatch; ++i) {
      vg::simulation(c);
      sink = sink + c.node_voltages_ac_re[vg::present_set][1];
    }
    batch_ns.push_back(std::chrono::duration<double, std::nano>(Clock::now() - before).count() /
                       kPerBatch);
  }
  std::sort(batch_ns.begin(), batch_ns.end());
  std::printf("simulation_present %.0f ns\n", batch_ns[batch_ns.size() / 2]);
  return 0;
}
