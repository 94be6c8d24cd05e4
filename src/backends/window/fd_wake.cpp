#include "backends/window/fd_wake.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include <SDL.h>

namespace vg {

FdWake::FdWake(std::vector<int> fds) : fds_(std::move(fds)) {
  std::erase(fds_, -1);
  if (::pipe2(stop_pipe_, O_CLOEXEC) != 0) return;  // no thread: waits end on window events only
  thread_ = std::thread([this] { run(); });
}

FdWake::~FdWake() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  armed_changed_.notify_one();
  const char byte = 1;
  const ssize_t ignored = ::write(stop_pipe_[1], &byte, 1);
  (void)ignored;
  thread_.join();
  ::close(stop_pipe_[0]);
  ::close(stop_pipe_[1]);
}

void FdWake::arm() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (armed_) return;
    armed_ = true;
  }
  armed_changed_.notify_one();
}

void FdWake::run() {
  std::vector<pollfd> watched;
  for (const int fd : fds_) watched.push_back({fd, POLLIN, 0});
  watched.push_back({stop_pipe_[0], POLLIN, 0});
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      armed_changed_.wait(lock, [this] { return armed_ || stopping_; });
      if (stopping_) return;
    }
    for (pollfd& p : watched) p.revents = 0;
    if (::poll(watched.data(), watched.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;  // nothing to watch with: waits end on window events only
    }
    if (watched.back().revents != 0) return;  // stopping
    {
      std::lock_guard<std::mutex> lock(mutex_);
      armed_ = false;
    }
    // A readable descriptor stays readable until the waiting side reads it:
    // one event, then nothing until the next arm().
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
  }
}

}  // namespace vg
