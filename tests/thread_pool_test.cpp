// A part of a pool's job that runs a job of its own on the same pool: the
// pool's other threads are busy with the outer job, so the inner one runs
// on the part's thread instead of waiting for itself.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/thread_pool.h"

namespace vg {
namespace {

TEST(ThreadPoolNesting, APartsOwnJobOnTheSamePoolRunsOnItsThread) {
  for (const unsigned threads : {1u, 2u, 4u}) {
    ThreadPool pool(threads);
    constexpr std::size_t kOuter = 12, kInner = 9;
    std::vector<std::atomic<int>> runs(kOuter * kInner);
    std::atomic<int> elsewhere{0};
    pool.run(kOuter, [&](std::size_t i) {
      const std::thread::id mine = std::this_thread::get_id();
      pool.run(kInner, [&](std::size_t j) {
        if (std::this_thread::get_id() != mine) elsewhere.fetch_add(1);
        runs[i * kInner + j].fetch_add(1);
      });
    });
    for (std::size_t k = 0; k < runs.size(); ++k) EXPECT_EQ(runs[k].load(), 1) << k;
    EXPECT_EQ(elsewhere.load(), 0) << threads << " threads";
    // The pool takes whole jobs again afterwards, on all its threads.
    std::atomic<int> again{0};
    pool.run(100, [&](std::size_t) { again.fetch_add(1); });
    EXPECT_EQ(again.load(), 100);
  }
}

// Pools nested in each other: a part of A runs a job of B, whose part runs
// a job of A again.
TEST(ThreadPoolNesting, AJobOfTheOuterPoolFromAnInnerPoolsPartCompletes) {
  ThreadPool a(3), b(2);
  std::atomic<int> innermost{0};
  a.run(6, [&](std::size_t) {
    b.run(4, [&](std::size_t) { a.run(5, [&](std::size_t) { innermost.fetch_add(1); }); });
  });
  EXPECT_EQ(innermost.load(), 6 * 4 * 5);
}

// A part's job on another pool runs on the part's thread too: were it handed
// to the other pool's workers, one of them could take a part that posts to
// the first pool again and wait for the job it belongs to.
TEST(ThreadPoolNesting, APartsJobOnAnotherPoolRunsOnItsThread) {
  struct Sizes {
    unsigned outer, inner;
  };
  for (const Sizes sizes : {Sizes{2, 2}, Sizes{4, 3}, Sizes{3, 8}}) {
    ThreadPool outer(sizes.outer), inner(sizes.inner);
    std::atomic<int> runs{0}, elsewhere{0};
    outer.run(10, [&](std::size_t) {
      const std::thread::id mine = std::this_thread::get_id();
      inner.run(7, [&](std::size_t) {
        if (std::this_thread::get_id() != mine) elsewhere.fetch_add(1);
        runs.fetch_add(1);
      });
    });
    EXPECT_EQ(runs.load(), 70);
    EXPECT_EQ(elsewhere.load(), 0) << sizes.outer << " and " << sizes.inner << " threads";
  }
}

// An inner job's failure reaches the outer run() as any part's does, after
// the inner job's other parts have run.
TEST(ThreadPoolNesting, AnInnerPartsExceptionReachesTheOuterCaller) {
  ThreadPool pool(3);
  std::atomic<int> inner_ended{0};
  try {
    pool.run(4, [&](std::size_t i) {
      pool.run(10, [&](std::size_t j) {
        inner_ended.fetch_add(1);
        if (i == 2 && j == 3) throw std::runtime_error("inner 2.3");
      });
    });
    FAIL() << "nothing thrown";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "inner 2.3");
  }
  EXPECT_EQ(inner_ended.load(), 40);
}

}  // namespace
}  // namespace vg
