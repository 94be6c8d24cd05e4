#pragma once
// Whether the terminal named by TERM can show the 80x25 screen: it must be
// known to the terminal database and able to place the cursor.
#include <string>

namespace vg {

// Why the terminal cannot show the trainer, in one line; empty when it can.
std::string unusable_terminal();

}  // namespace vg
