#include "base/thread_pool.h"

namespace vg {

namespace {

// The pools whose parts the current thread is running, innermost first: a
// worker is in its own pool for its whole life, a caller of run() while it
// takes parts, and a part may run jobs of other pools in turn.
struct Running {
  const ThreadPool* pool;
  const Running* outer;
};
thread_local const Running* running_here = nullptr;

// Marks the current thread as running parts of `pool` for its lifetime.
class InPool {
 public:
  explicit InPool(const ThreadPool* pool) : frame_{pool, running_here} { running_here = &frame_; }
  ~InPool() { running_here = frame_.outer; }
  InPool(const InPool&) = delete;
  InPool& operator=(const InPool&) = delete;

 private:
  Running frame_;
};

}  // namespace

ThreadPool::ThreadPool(unsigned threads) {
#ifndef __EMSCRIPTEN__
  for (unsigned i = 1; i < threads; ++i) workers_.emplace_back([this] { work(); });
#else
  (void)threads;
#endif
}

ThreadPool::~ThreadPool() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  job_ready_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

bool ThreadPool::inside() const {
  for (const Running* r = running_here; r != nullptr; r = r->outer) {
    if (r->pool == this) return true;
  }
  return false;
}

void ThreadPool::run(std::size_t count, const std::function<void(std::size_t)>& part) {
  if (inside()) {
    // The pool's threads are busy with the job this part belongs to, and
    // waiting for them would wait for this part itself.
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
  const std::lock_guard job(job_mutex_);
  {
    const std::lock_guard lock(mutex_);
    part_ = &part;
    count_ = count;
    next_ = 0;
    failure_ = nullptr;
    ++generation_;
  }
  job_ready_.notify_all();
  {
    const InPool in(this);
    run_parts();
  }
  std::unique_lock lock(mutex_);
  job_done_.wait(lock, [this] { return next_ == count_ && running_ == 0; });
  part_ = nullptr;
  if (failure_) std::rethrow_exception(failure_);
}

void ThreadPool::run_parts() {
  std::unique_lock lock(mutex_);
  while (next_ < count_) {
    const std::size_t i = next_++;
    ++running_;
    lock.unlock();
    std::exception_ptr thrown;
    try {
      (*part_)(i);
    } catch (...) {
      thrown = std::current_exception();
    }
    lock.lock();
    if (thrown && !failure_) failure_ = thrown;
    --running_;
  }
  if (running_ == 0) job_done_.notify_all();
}

void ThreadPool::work() {
  const InPool in(this);
  unsigned long seen = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    job_ready_.wait(lock, [&] { return stopping_ || generation_ != seen; });
    if (stopping_) return;
    seen = generation_;
    lock.unlock();
    run_parts();
    lock.lock();
  }
}

ThreadPool& shared_pool() {
  static ThreadPool pool(
      std::thread::hardware_concurrency() == 0 ? 1 : std::thread::hardware_concurrency());
  return pool;
}

}  // namespace vg
