/*
 * Finds out through terminfo whether a terminal can be driven, before any screen is opened on it.
 */
#include "backends/terminal/terminal_type.h"

#include <unistd.h>

#include <cstdlib>

#include <ncurses.h>
#include <term.h>

namespace vg {

std::string unusable_terminal() {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') return "TERM is not set";
  int error = 0;
  // With `error` given, setupterm returns on failure instead of printing a message and ending the
  // process.
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
    return std::string("unknown terminal type '") + term + "' (TERM)";
  }
  const char* address = tigetstr("cup");
  const bool addressable = address != nullptr && address != reinterpret_cast<char*>(-1);
  // Frees the entry setupterm loaded, so `address` is tested before this.
  del_curterm(cur_term);
  if (!addressable) {
    return std::string("the terminal type '") + term +
           "' (TERM) cannot place the cursor, and the trainer's screen needs that";
  }
  return "";
}

}  // namespace vg
