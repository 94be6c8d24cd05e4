// The debrief benchmarks' work timed without Google Benchmark, which the
// web build has no library of, so that the page and the native program are
// timed alike (bench/web_ratio.sh compares them): the candidates of the
// planting built on one thread, then a debrief and a hint over them. Each
// runs for about a second, in batches, and the median nanoseconds of one
// run over the batches are printed, a line each.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "planted_pair.h"
#include "session/hint.h"

namespace {

// Median nanoseconds of one call of `work`, over batches of `per_batch`.
template <typename Work>
double median_ns(int per_batch, Work work) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> batch_ns;
  const auto start = Clock::now();
  while (Clock::now() - start < std::chrono::seconds(1) || batch_ns.size() < 5) {
    const auto before = Clock::now();
    for (int i = 0; i < per_batch; ++i) work();
    batch_ns.push_back(std::chrono::duration<double, std::nano>(Clock::now() - before).count() /
                       per_batch);
  }
  std::sort(batch_ns.begin(), batch_ns.end());
  return batch_ns[batch_ns.size() / 2];
}

}  // namespace

int main() {
  const PlantedPair p;
  vg::ThreadPool single(1);
  volatile size_t sink = 0;
  std::printf("candidates_single %.0f ns\n", median_ns(1, [&] {
                sink =
                    sink + vg::build_candidates(p.powered, p.planted, p.bad, 2, single).all.size();
              }));
  const vg::Candidates c = vg::build_candidates(p.powered, p.planted, p.bad, 2, single);
  const vg::Bill bill = pair_bill();
  const vg::DebriefInput input{p.bad, {}, &p.planted, &bill, &c, four_readings(), nullptr, nullptr};
  std::printf("debrief %.0f ns\n",
              median_ns(1, [&] { sink = sink + vg::compute_debrief(input).path.size(); }));
  const std::vector<vg::Measurement> read = {{vg::Measurement::Kind::kScope, 10},
                                             {vg::Measurement::Kind::kScope, 3}};
  std::printf("hint %.0f ns\n", median_ns(1, [&] {
                sink = sink + static_cast<size_t>(vg::next_hint(c, read).suspects_after);
              }));
  return 0;
}
