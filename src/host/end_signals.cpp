#include "host/end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/platform.h"

namespace vg {

namespace {

volatile std::sig_atomic_t g_end_signal = 0;
// The wake pipe: its write end is written by the handlers, its read end
// polled by the waits; both ends never block.
int g_wake_pipe[2] = {-1, -1};

extern "C" void on_end_signal(int signal) {
  g_end_signal = signal;
  wake_for_signal();
}

// The signals whose default action ends the program (the stops are the
// terminal's to handle). Ctrl-C, Ctrl-\ and a closed terminal among them.
constexpr int kEndingSignals[] = {
    SIGINT,    SIGTERM, SIGHUP,    SIGQUIT, SIGUSR1, SIGUSR2,
    SIGALRM,   SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

}  // namespace

void install_end_signal_handlers() {
  if (g_wake_pipe[0] < 0 && ::pipe2(g_wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    g_wake_pipe[0] = g_wake_pipe[1] = -1;  // the waits then end only on input
  }
  struct sigaction action {};
  action.sa_handler = on_end_signal;
  sigemptyset(&action.sa_mask);
  for (const int signal : kEndingSignals) sigaction(signal, &action, nullptr);
#ifdef SIGRTMIN
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaction(signal, &action, nullptr);
#endif
  // A file grown past the user's limit: the write fails, and its caller says so.
  std::signal(SIGXFSZ, SIG_IGN);
}

int signal_wake_fd() { return g_wake_pipe[0]; }

void wake_for_signal() {
  if (g_wake_pipe[1] < 0) return;
  const int saved = errno;  // a handler leaves errno as it found it
  const char byte = 1;
  const ssize_t ignored = ::write(g_wake_pipe[1], &byte, 1);  // a full pipe is awake already
  (void)ignored;
  errno = saved;
}

void clear_signal_wake() {
  if (g_wake_pipe[0] < 0) return;
  char bytes[64];
  while (::read(g_wake_pipe[0], bytes, sizeof bytes) > 0) {
  }
}

void throw_on_end_signal() {
  if (g_end_signal != 0) {
    const int signal = g_end_signal;
    g_end_signal = 0;
    throw ProgramEnd{128 + signal};
  }
}

}  // namespace vg
