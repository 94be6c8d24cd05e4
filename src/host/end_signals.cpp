#include "host/end_signals.h"

#include <csignal>

#include "platform/platform.h"

namespace vg {

namespace {

volatile std::sig_atomic_t g_end_signal = 0;

extern "C" void on_end_signal(int signal) { g_end_signal = signal; }

}  // namespace

void install_end_signal_handlers() {
  struct sigaction action {};
  action.sa_handler = on_end_signal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
  sigaction(SIGQUIT, &action, nullptr);
}

void throw_on_end_signal() {
  if (g_end_signal != 0) {
    const int signal = g_end_signal;
    g_end_signal = 0;
    throw ProgramEnd{128 + signal};
  }
}

}  // namespace vg
