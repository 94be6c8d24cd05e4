#include "base/thread_pool.h"

#include <algorithm>
#include <climits>
#include <utility>

#ifndef __EMSCRIPTEN__
#include <linux/futex.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace vg {

namespace {

// True while the current thread runs a part of some pool's job: a worker
// for its whole life, a caller of run() while it takes parts.
thread_local bool in_a_part = false;

// Marks the current thread as running parts for the object's lifetime.
class InPart {
 public:
  InPart() : outer_(in_a_part) { in_a_part = true; }
  ~InPart() { in_a_part = outer_; }
  InPart(const InPart&) = delete;
  InPart& operator=(const InPart&) = delete;

 private:
  bool outer_;
};

static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t) &&
              std::atomic<std::uint32_t>::is_always_lock_free);

// Sleeps in the kernel while `word` holds `expected` (returns at once when it
// does not, and may return early: the caller looks again).
void sleep_while(std::atomic<std::uint32_t>& word, std::uint32_t expected) {
#ifndef __EMSCRIPTEN__
  syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAIT_PRIVATE, expected, nullptr,
          nullptr, 0);
#else
  (void)word, (void)expected;  // no workers, so no job to wait for
#endif
}

// Wakes up to `count` threads sleeping on `word`.
void wake(std::atomic<std::uint32_t>& word, int count) {
#ifndef __EMSCRIPTEN__
  syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAKE_PRIVATE, count, nullptr,
          nullptr, 0);
#else
  (void)word, (void)count;     // no workers to wake
#endif
}

}  // namespace

ThreadPool::ThreadPool(unsigned threads) {
#ifndef __EMSCRIPTEN__
  for (unsigned i = 1; i < threads; ++i) workers_.emplace_back([this] { work(); });
#else
  (void)threads;
#endif
}

ThreadPool::~ThreadPool() {
  stopping_.store(true);
  started_.fetch_add(1, std::memory_order_release);
  wake(started_, INT_MAX);
  for (std::thread& worker : workers_) worker.join();
}

void ThreadPool::run(std::size_t count, const std::function<void(std::size_t)>& part) {
  if (in_a_part || workers_.empty()) {
    // The threads of this pool or of another may be busy with jobs that wait
    // for this part, and waiting for them could wait for this part itself.
    std::exception_ptr failure;
    for (std::size_t i = 0; i < count; ++i) {
      try {
        part(i);
      } catch (...) {
        if (!failure) failure = std::current_exception();
      }
    }
    if (failure) std::rethrow_exception(failure);
    return;
  }
  const std::lock_guard one_job(job_mutex_);
  if (count == 0) return;
  part_ = &part;
  count_ = count;
  unfinished_.store(count, std::memory_order_relaxed);
  // As many workers as there are parts for are called, the caller taking
  // one: every thread wakes a few more before it takes a part, so that the
  // caller starts on its parts after a single call and the workers are all
  // awake after a few rounds even when some are slow to come.
  wakes_left_.store(static_cast<int>(std::min<std::size_t>(workers_.size(), count - 1)),
                    std::memory_order_relaxed);
  untaken_.store(static_cast<std::ptrdiff_t>(count), std::memory_order_release);
  // Only the thread holding job_mutex_ starts jobs.
  const std::uint32_t job = started_.load(std::memory_order_relaxed) + 1;
  started_.store(job, std::memory_order_release);
  {
    const InPart in;
    run_parts(true);
  }
  for (std::uint32_t ended = ended_.load(std::memory_order_acquire); ended != job;
       ended = ended_.load(std::memory_order_acquire)) {
    sleep_while(ended_, ended);
  }
  if (const std::exception_ptr failure = std::exchange(failure_, nullptr)) {
    std::rethrow_exception(failure);
  }
}

void ThreadPool::wake_more() {
  // Two at a time: waking a sleeping thread takes the waker some 10 us on a
  // virtual machine, so the calls are spread over the threads that work.
  constexpr int fan = 2;
  int left = wakes_left_.load(std::memory_order_relaxed);
  while (left > 0 && !wakes_left_.compare_exchange_weak(left, left - std::min(left, fan),
                                                        std::memory_order_relaxed)) {
  }
  if (left > 0) wake(started_, std::min(left, fan));
}

void ThreadPool::run_parts(bool caller) {
  while (untaken_.load(std::memory_order_relaxed) > 0) {
    // The wake comes before a part is taken: a waker's processor may be
    // taken away by the host in the call for a long while (200 us seen),
    // and a part it held would hold up the whole job's end.
    wake_more();
    const std::ptrdiff_t left = untaken_.fetch_sub(1, std::memory_order_acquire);
    if (left <= 0) return;
    // This part keeps its job from ending, so the job's fields stay as they are.
    try {
      (*part_)(count_ - static_cast<std::size_t>(left));
    } catch (...) {
      const std::lock_guard lock(failure_mutex_);
      if (!failure_) failure_ = std::current_exception();
    }
    if (unfinished_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      ended_.fetch_add(1, std::memory_order_release);
      if (!caller) wake(ended_, 1);
    }
  }
}

void ThreadPool::work() {
  in_a_part = true;
  std::uint32_t seen = 0;
  for (;;) {
    std::uint32_t job = started_.load(std::memory_order_acquire);
    while (job == seen) {
      sleep_while(started_, seen);
      job = started_.load(std::memory_order_acquire);
    }
    if (stopping_.load()) return;
    seen = job;
    run_parts(false);
  }
}

unsigned processor_count() {
#ifndef __EMSCRIPTEN__
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    return static_cast<unsigned>(std::max(1, CPU_COUNT(&allowed)));
  }
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

ThreadPool& shared_pool() {
  static ThreadPool pool(processor_count());
  return pool;
}

}  // namespace vg
