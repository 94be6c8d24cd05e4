#pragma once
// Ctrl-C, Ctrl-\, SIGTERM and SIGHUP end the trainer from its next key or
// mouse read, so that the backend gives the terminal or the window back first.

namespace vg {

void install_end_signal_handlers();
// Throws ProgramEnd{128 + signal} once one of the signals has arrived.
void throw_on_end_signal();

}  // namespace vg
