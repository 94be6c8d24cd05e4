#include "host/end_signals.h"

#include <csignal>

#include "platform/platform.h"

namespace vg {

namespace {

volatile std::sig_atomic_t g_end_signal = 0;

extern "C" void on_end_signal(int signal) { g_end_signal = signal; }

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

void throw_on_end_signal() {
  if (g_end_signal != 0) {
    const int signal = g_end_signal;
    g_end_signal = 0;
    throw ProgramEnd{128 + signal};
  }
}

}  // namespace vg
