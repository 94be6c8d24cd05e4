// Many circuits solved at once, side by side in the lanes of the batched
// elimination, give each circuit the bits of its own solve, whatever the
// number of threads; the pool runs every part once and hands
// back what a part threw.
#include "instruments/many_circuits.h"

#include <gtest/gtest.h>
#ifndef __EMSCRIPTEN__
#include <sched.h>
#endif

#include <atomic>
#include <chrono>
#include <ctime>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "circuit/simulation.h"
#include "faults/fault_catalogue.h"
#include "faults/stress.h"
#include "instruments/fault_dictionary.h"

namespace vg {
namespace {

// What a solve leaves: the solutions and the part values it may change.
bool same_result(const Circuit& a, const Circuit& b) {
  const auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  return same(a.node_voltages_dc, b.node_voltages_dc) &&
         same(a.node_voltages_ac_re, b.node_voltages_ac_re) &&
         same(a.node_voltages_ac_im, b.node_voltages_ac_im) &&
         same(a.transistor_ohms, b.transistor_ohms) && same(a.input_ohms_dc, b.input_ohms_dc) &&
         same(a.fuse_ohms, b.fuse_ohms) && same(a.generator_volts, b.generator_volts) &&
         same(a.last_law_gain, b.last_law_gain) && same(a.value_set, b.value_set);
}

// Every catalogue fault, and a pair of faults for every tenth of them, each
// planted into the powered circuit and not yet solved; and for every tenth
// the single fault solved, then a second one planted, so that the solve
// starts from the input resistances a junction limiting left.
std::vector<Circuit> planted_circuits() {
  const Circuit powered = powered_design_circuit();
  const std::vector<CatalogueFault> catalogue = fault_catalogue();
  std::vector<Circuit> list;
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    Circuit c = powered;
    apply_fault(c, catalogue[i]);
    list.push_back(c);
    if (i % 10 == 0) {
      Circuit solved = c;
      solve_one(solved, SolveKind::kProtected);
      apply_fault(c, catalogue[(i * 7 + 3) % catalogue.size()]);
      list.push_back(c);
      apply_fault(solved, catalogue[(i * 7 + 3) % catalogue.size()]);
      list.push_back(solved);
    }
  }
  return list;
}

TEST(ManyCircuits, EachResultHasTheBitsOfItsOwnSolve) {
  const std::vector<Circuit> planted = planted_circuits();
  for (const SolveKind kind : {SolveKind::kSimulation, SolveKind::kProtected}) {
    std::vector<Circuit> one_by_one = planted;
    for (Circuit& c : one_by_one) {
      if (kind == SolveKind::kProtected) {
        c.value_set = present_set;
        fuse_check(c);
      }
      simulation(c);
    }
    int fuses_blown = 0, junctions_limited = 0;
    for (const unsigned threads : {1u, 3u, 8u}) {
      ThreadPool pool(threads);
      const std::vector<Circuit> solved = solve_circuits(planted, kind, pool);
      ASSERT_EQ(solved.size(), planted.size());
      for (std::size_t i = 0; i < solved.size(); ++i) {
        EXPECT_TRUE(same_result(solved[i], one_by_one[i]))
            << i << " with " << threads << " threads";
        fuses_blown += solved[i].fuse_ohms[present_set] != planted[i].fuse_ohms[present_set];
        junctions_limited +=
            solved[i].input_ohms_dc[present_set][1] != solved[i].input_ohms_dc[design_set][1];
      }
    }
    // Only the protected solve checks the fuse; some faults blow it. Some
    // solves lower a junction's input resistance, each in its own number of
    // DC analyses.
    EXPECT_EQ(fuses_blown > 0, kind == SolveKind::kProtected);
    EXPECT_GT(junctions_limited, 0);
  }
}

// Circuits made on the pool's threads as they are solved give what solving
// the same list in order gives, each handed over once under its own number.
TEST(ManyCircuits, GeneratedCircuitsAreSolvedAsTheListIs) {
  const std::vector<Circuit> planted = planted_circuits();
  const std::vector<Circuit> listed = solve_circuits(planted, SolveKind::kProtected);
  ThreadPool pool(4);
  std::vector<Circuit> handed(planted.size());
  std::vector<int> uses(planted.size());
  solve_generated(
      planted.size(), SolveKind::kProtected, [&](std::size_t i) { return planted[i]; },
      [&](std::size_t i, const Circuit& c) {
        handed[i] = c;
        ++uses[i];
      },
      pool);
  for (std::size_t i = 0; i < planted.size(); ++i) {
    EXPECT_EQ(uses[i], 1) << i;
    EXPECT_TRUE(same_result(handed[i], listed[i])) << i;
  }
}

// Two readings alike to the bit (the doubles compared as stored).
bool same_readings(const Readings& a, const Readings& b) {
  const auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  bool meters = true;
  for (int n = 1; n <= resistor_count; ++n) {
    meters = meters && a.resistors[n].state == b.resistors[n].state &&
             same(a.resistors[n].ohms, b.resistors[n].ohms);
  }
  for (int n = 1; n <= capacitor_count; ++n) {
    meters = meters && a.capacitors[n].state == b.capacitors[n].state &&
             same(a.capacitors[n].farads, b.capacitors[n].farads);
  }
  return meters && same(a.dc, b.dc) && same(a.vpp, b.vpp) && a.distorted == b.distorted &&
         a.generator_on == b.generator_on && a.amplifier_on == b.amplifier_on &&
         same(a.generator_volts_set, b.generator_volts_set) &&
         same(a.generator_hertz, b.generator_hertz) && a.bad == b.bad;
}

// The dictionary holds, in the catalogue's order, each fault's own solve and
// reading, whatever the threads: what planting it alone and reading gives.
TEST(FaultDictionaryThreads, EveryEntryIsItsFaultsOwnReadingInCatalogueOrder) {
  const Circuit powered = powered_design_circuit();
  const std::vector<CatalogueFault> catalogue = fault_catalogue();
  std::vector<Readings> alone;
  for (const CatalogueFault& fault : catalogue) {
    alone.push_back(readings_with(powered, [&](Circuit& c) { apply_fault(c, fault); }));
  }
  for (const unsigned threads : {1u, 3u, 8u}) {
    ThreadPool pool(threads);
    // Twice on the same pool: the second build starts from the first's.
    for (int build = 0; build < 2; ++build) {
      const FaultDictionary d = build_fault_dictionary(powered, pool);
      EXPECT_TRUE(same_readings(d.working, take_readings(powered)));
      ASSERT_EQ(d.entries.size(), catalogue.size());
      for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const CatalogueFault& fault = d.entries[i].fault;
        EXPECT_TRUE(fault.part == catalogue[i].part && fault.kind == catalogue[i].kind &&
                    fault.m == catalogue[i].m)
            << i << " with " << threads << " threads";
        EXPECT_TRUE(same_readings(d.entries[i].readings, alone[i]))
            << fault_description(catalogue[i]) << " with " << threads << " threads";
      }
    }
  }
}

// The WebAssembly build has no threads: every pool is the calling thread.
#ifdef __EMSCRIPTEN__
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

TEST(ThreadPool, RunsEveryPartOnceForAnyCountAndSize) {
  for (const unsigned threads : {1u, 2u, 7u}) {
    ThreadPool pool(threads);
    EXPECT_EQ(pool.threads(), kThreads ? threads : 1u);
    for (const std::size_t count :
         {std::size_t{0}, std::size_t{1}, std::size_t{5}, std::size_t{1000}}) {
      std::vector<std::atomic<int>> runs(count);
      pool.run(count, [&](std::size_t i) { runs[i].fetch_add(1); });
      for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << i << " of " << count;
    }
  }
}

// Jobs one after another, each smaller than the pool: a worker that comes
// to a job late, after it has ended, must take nothing from the next one,
// and every job's parts run once each before its run() returns.
TEST(ThreadPool, BackToBackSmallJobsRunEachPartOnceWithinTheirOwnRun) {
  ThreadPool pool(8);
  std::vector<int> wrong;
  for (int job = 0; job < 3000; ++job) {
    const std::size_t count = 1 + static_cast<std::size_t>(job % 9);
    std::vector<std::atomic<int>> runs(count);
    pool.run(count, [&runs](std::size_t i) { runs[i].fetch_add(1); });
    for (std::size_t i = 0; i < count; ++i) {
      if (runs[i].load() != 1) wrong.push_back(job);
    }
  }
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " parts, the first in job " << wrong.front();
}

TEST(ThreadPool, ThrowsWhatAPartThrewOnceAllHaveEnded) {
  ThreadPool pool(4);
  std::atomic<int> ended{0};
  try {
    pool.run(100, [&](std::size_t i) {
      ended.fetch_add(1);
      if (i == 37) throw std::runtime_error("part 37");
    });
    FAIL() << "nothing thrown";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "part 37");
  }
  EXPECT_EQ(ended.load(), 100);
  // The pool works on after a failed job.
  std::atomic<int> again{0};
  pool.run(10, [&](std::size_t) { again.fetch_add(1); });
  EXPECT_EQ(again.load(), 10);
}

// Waiting workers sleep in the kernel: a pool of 8 threads idle after a job
// takes next to no processor time (spinning workers would take seven
// threads' worth).
TEST(ThreadPool, IdleWorkersTakeNoProcessorTime) {
  if (!kThreads) GTEST_SKIP() << "no threads in this build";
  ThreadPool pool(8);
  pool.run(64, [](std::size_t) {});
  const auto processor_seconds = [] {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
  };
  const double before = processor_seconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_LT(processor_seconds() - before, 0.02);
}

#ifndef __EMSCRIPTEN__
// A thread allowed only some of the machine's processors counts those alone:
// a pool sized by the machine would put several threads on each.
TEST(ThreadPool, ProcessorCountIsWhatTheAffinityMaskAllows) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  std::vector<int> allowed;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &all)) allowed.push_back(cpu);
  }
  for (const std::size_t keep : {std::size_t{1}, std::size_t{2}}) {
    if (keep > allowed.size()) continue;
    unsigned counted = 0;
    std::thread restricted([&] {
      cpu_set_t some;
      CPU_ZERO(&some);
      for (std::size_t i = 0; i < keep; ++i) CPU_SET(allowed[i], &some);
      if (sched_setaffinity(0, sizeof some, &some) == 0) counted = processor_count();
    });
    restricted.join();
    EXPECT_EQ(counted, keep);
  }
}
#endif

TEST(ThreadPool, JobsFromTwoThreadsAtOnceBothComplete) {
  if (!kThreads) GTEST_SKIP() << "no threads in this build";
  ThreadPool pool(3);
  std::atomic<long> sums[2] = {0, 0};
  const auto submit = [&](int who) {
    for (int job = 0; job < 50; ++job)
      pool.run(20, [&, who](std::size_t i) { sums[who].fetch_add(static_cast<long>(i)); });
  };
  std::thread other(submit, 1);
  submit(0);
  other.join();
  EXPECT_EQ(sums[0].load(), 50 * 190);
  EXPECT_EQ(sums[1].load(), 50 * 190);
}

}  // namespace
}  // namespace vg
