#pragma once
// Every signal whose default would end the trainer (Ctrl-C, Ctrl-\, SIGTERM,
// SIGHUP, SIGUSR1, SIGALRM, SIGXCPU, the real-time ones...) ends it from its
// next key or mouse read instead, so that the backend gives the terminal or
// the window back first. SIGXFSZ is ignored: a write past the file size
// limit fails like any other, and the writer reports it.

namespace vg {

void install_end_signal_handlers();
// Throws ProgramEnd{128 + signal} once one of the signals has arrived.
void throw_on_end_signal();

// A descriptor that becomes readable when one of the signals (or another
// handler's wake_for_signal) has come, so that a read waiting in poll for
// input ends at once: -1 before install_end_signal_handlers.
int signal_wake_fd();
// Makes signal_wake_fd readable; safe in a signal handler.
void wake_for_signal();
// Reads away what made signal_wake_fd readable, before the flags are checked.
void clear_signal_wake();

}  // namespace vg
