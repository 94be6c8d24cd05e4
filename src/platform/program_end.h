#pragma once
// What a key or mouse read throws when the screen that reads cannot go on.

namespace vg {

// The program must end now: end of input, a closed terminal or window, a
// signal. `status` is the exit status.
struct ProgramEnd {
  int status = 0;
};

// The graphics screen's window was closed (from the terminal): the graphics
// screen ends where it waited and the mode menu comes back.
struct GraphicsScreenClosed {};

}  // namespace vg
