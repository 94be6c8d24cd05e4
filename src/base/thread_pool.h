#pragma once
// A persistent set of worker threads for work that splits into independent
// parts (solving many circuits, grading many transcripts). One job runs at a
// time: its parts are taken in turn by the workers and by the calling
// thread, and run() returns when every part is done. A part may itself call
// run() on the same pool (grading a file solves many circuits): that job's
// parts then run one after another on the part's own thread, since the
// pool's other threads are already busy with the outer job. Idle workers
// block on a condition variable; they never spin. In the WebAssembly build,
// which has no threads, every part runs on the calling thread.
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vg {

class ThreadPool {
 public:
  // A pool of `threads` threads in all, the caller's included (at least 1).
  explicit ThreadPool(unsigned threads);
  ~ThreadPool();
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  // Runs part(i) once for every i in [0, count), spread over the threads, and
  // returns when all have ended. Calls from several threads at once take
  // turns; a call from a thread that is running a part of this pool runs
  // the parts there, in order. The first exception a part throws is thrown
  // here once every part has ended (the parts not yet started when it was
  // thrown still run).
  void run(std::size_t count, const std::function<void(std::size_t)>& part);

  unsigned threads() const { return static_cast<unsigned>(workers_.size()) + 1; }

 private:
  void work();
  // Takes and runs parts of the current job until none is left.
  void run_parts();
  // True when the calling thread is running a part of this pool's job.
  bool inside() const;

  std::vector<std::thread> workers_;
  std::mutex job_mutex_;  // one job at a time
  std::mutex mutex_;      // guards everything below
  std::condition_variable job_ready_;
  std::condition_variable job_done_;
  const std::function<void(std::size_t)>* part_ = nullptr;
  std::size_t count_ = 0;
  std::size_t next_ = 0;          // the next part to take
  std::size_t running_ = 0;       // parts taken and not yet ended
  unsigned long generation_ = 0;  // counts jobs, so that a worker joins each once
  std::exception_ptr failure_;
  bool stopping_ = false;
};

// The pool of the whole program: one thread per processor, made at first use.
ThreadPool& shared_pool();

}  // namespace vg
