#pragma once
// A persistent set of worker threads for work that splits into independent
// parts (solving many circuits, grading many transcripts). One job runs at a
// time: its parts are taken in turn by the workers and by the calling
// thread, and run() returns when every part is done. A part may itself call
// run(), on this pool or on another (grading a file solves many circuits):
// that job's parts then run one after another on the part's own thread,
// since the pools' threads may all be busy with jobs that wait for this
// part. Idle workers block in the kernel; they never spin. In the
// WebAssembly build, which has no threads, every part runs on the calling
// thread.
#include <atomic>
#include <cstddef>
#include <cstdint>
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
  // turns; a call from a thread that is running a part of any pool runs the
  // parts there, in order. The first exception a part throws is thrown
  // here once every part has ended (the parts not yet started when it was
  // thrown still run).
  void run(std::size_t count, const std::function<void(std::size_t)>& part);

  unsigned threads() const { return static_cast<unsigned>(workers_.size()) + 1; }

 private:
  void work();
  // Takes and runs parts of the latest job until none is left; the thread
  // that ends the last part wakes the caller, unless it is the caller.
  void run_parts(bool caller);
  // Wakes a few more sleeping workers while the job wants more.
  void wake_more();

  std::vector<std::thread> workers_;
  std::mutex job_mutex_;  // one job at a time

  // Jobs started; workers sleep on it until it changes.
  alignas(64) std::atomic<std::uint32_t> started_{0};
  // How many more workers the latest job wants woken.
  std::atomic<int> wakes_left_{0};
  // Parts of the latest job not yet taken: a part is taken by counting it
  // down (below zero: none was left). A worker that comes late may count
  // down the next job's: it has then taken a part of that job, and runs it.
  alignas(64) std::atomic<std::ptrdiff_t> untaken_{0};
  // Parts of the latest job not yet ended.
  alignas(64) std::atomic<std::size_t> unfinished_{0};
  // Jobs ended; the caller sleeps on it until its job ends.
  alignas(64) std::atomic<std::uint32_t> ended_{0};

  // The latest job, written before it is handed out and read only by the
  // threads holding one of its parts, which keep it from ending.
  alignas(64) const std::function<void(std::size_t)>* part_ = nullptr;
  std::size_t count_ = 0;
  std::atomic<bool> stopping_{false};

  std::mutex failure_mutex_;
  std::exception_ptr failure_;  // the first exception a part of the job threw
};

// The processors this process may run on: fewer than the machine has when a
// processor set or affinity mask leaves it only some (at least 1).
unsigned processor_count();

// The pool of the whole program: one thread per processor it may run on,
// made at first use.
ThreadPool& shared_pool();

}  // namespace vg
