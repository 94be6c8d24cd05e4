#pragma once
// Ends a window's wait for its events when one of some file descriptors
// becomes readable (the terminal's input, the end signals' wake): SDL waits
// only on the window system, so a thread of its own polls the descriptors
// while the window waits and pushes one event that ends the wait. It blocks
// in the kernel throughout; it never spins.
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace vg {

class FdWake {
 public:
  explicit FdWake(std::vector<int> fds);
  ~FdWake();
  FdWake(const FdWake&) = delete;
  FdWake& operator=(const FdWake&) = delete;

  // Called before each wait: from now until one of the descriptors is
  // readable, the thread watches them; then it pushes one event and waits
  // to be armed again.
  void arm();

 private:
  void run();

  std::vector<int> fds_;
  int stop_pipe_[2] = {-1, -1};  // written once, to end the thread's poll
  std::mutex mutex_;
  std::condition_variable armed_changed_;
  bool armed_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace vg
