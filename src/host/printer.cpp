#include "host/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>

extern char** environ;

namespace vg {

namespace {

// A pipe to the command holds one page: what the command has not read waits
// in the printer's own bounded queue.
constexpr int kPipeBytes = 4096;

}  // namespace

Printer::Printer(std::string destination) : destination_(std::move(destination)) {}

Printer::~Printer() { finish(); }

bool Printer::start_command(const char* command) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  // What the command says itself would land on the trainer's screen: it is
  // thrown away (a failure shows as its exit status in the printer's line).
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  // The trainer ignores SIGPIPE and SIGXFSZ; the command gets the usual
  // defaults. In a session of its own it has no terminal to read or write.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
  char sh[] = "sh", dash_c[] = "-c";
  char* argv[] = {sh, dash_c, const_cast<char*>(command), nullptr};
  const int spawned = posix_spawn(&command_, "/bin/sh", &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(ends[0]);
  if (spawned != 0) {
    ::close(ends[1]);
    command_ = -1;
    errno = spawned;
    return false;
  }
  fd_ = ends[1];
  fcntl(fd_, F_SETPIPE_SZ, kPipeBytes);
  return true;
}

bool Printer::open() {
  if (fd_ >= 0) return true;
  bool opened = false;
  if (!destination_.empty() && destination_[0] == '|') {
    std::signal(SIGPIPE, SIG_IGN);  // a printer command that quits must not end the trainer
    opened = start_command(destination_.c_str() + 1);
  } else {
    // Opened without waiting: a FIFO that nothing reads from fails at once.
    fd_ = ::open(destination_.c_str(),
                 O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    opened = fd_ >= 0;
  }
  if (!opened) {
    error_ = "Printer: cannot open " + destination_ + ": " +
             (errno == ENXIO ? "nothing reads from it" : std::strerror(errno));
    return false;
  }
  // Writes never wait (a pipe or a device that takes nothing now).
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
  return true;
}

bool Printer::command_ended() {
  if (command_ <= 0) return false;
  int status = 0;
  pid_t ended = waitpid(command_, &status, WNOHANG);
  for (int waited = 0; ended == 0 && errno_after_write_ == EPIPE && waited < kEndedWaitMs;
       waited += 10) {
    ::poll(nullptr, 0, 10);  // it closed its input: its end is near
    ended = waitpid(command_, &status, WNOHANG);
  }
  errno_after_write_ = 0;
  if (ended != command_) return false;
  command_ = -1;
  if (WIFEXITED(status)) {
    const int code = WEXITSTATUS(status);
    error_ = code == 0 ? "Printer: the command " + destination_.substr(1) + " has ended"
                       : "Printer: the command " + destination_.substr(1) + " failed with status " +
                             std::to_string(code);
  } else {
    error_ = "Printer: the command " + destination_.substr(1) + " was ended by signal " +
             std::to_string(WTERMSIG(status));
  }
  queued_.clear();
  close();  // the next copy starts it afresh
  return true;
}

bool Printer::write_queued() {
  while (!queued_.empty()) {
    const ssize_t n = ::write(fd_, queued_.data(), queued_.size());
    if (n > 0) {
      queued_.erase(0, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return true;  // the rest when the destination takes it
    } else {
      errno_after_write_ = n < 0 ? errno : EIO;
      if (!command_ended()) write_failed(n < 0 ? errno : EIO);
      return false;
    }
  }
  return true;
}

void Printer::write_failed(int error) {
  error_ = "Printer: cannot write to " + destination_ + ": " + std::strerror(error);
  queued_.clear();
  close();  // try afresh with the next copy
}

bool Printer::print_line(std::string_view line) {
  reap_commands();
  if (command_ended() || !open() || !write_queued()) return false;
  if (queued_.size() + line.size() + 2 > kQueueBytes) {
    // The destination takes nothing: this line fails, the queue goes on.
    error_ = "Printer: cannot write to " + destination_ + ": it takes no more lines now";
    return false;
  }
  queued_.append(line);
  queued_ += "\r\n";
  if (!write_queued()) return false;
  error_.clear();
  return true;
}

void Printer::pump() {
  reap_commands();
  if (fd_ >= 0) write_queued();
}

void Printer::close() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  if (command_ > 0) closed_commands_.push_back(command_);
  command_ = -1;
  reap_commands();
}

void Printer::reap_commands() {
  std::erase_if(closed_commands_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

void Printer::finish() {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(kEndWaitMs);
  auto left_ms = [&] {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<long long>(0, left.count()));
  };
  while (fd_ >= 0 && !queued_.empty() && left_ms() > 0) {
    pollfd out{fd_, POLLOUT, 0};
    if (::poll(&out, 1, left_ms()) < 0 && errno != EINTR) break;
    write_queued();
  }
  const bool lines_left = fd_ >= 0 && !queued_.empty();
  close();
  while (!closed_commands_.empty() && left_ms() > 0) {
    ::poll(nullptr, 0, std::min(10, left_ms()));
    reap_commands();
  }
  if (!closed_commands_.empty()) {
    std::fprintf(
        stderr,
        "voltagriffin: the printer command %s is still running%s; it is left to end on its own\n",
        destination_.c_str() + 1, lines_left ? " and has not taken every line" : "");
  }
}

}  // namespace vg
