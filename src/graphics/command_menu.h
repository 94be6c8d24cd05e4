#pragma once
// The command codes of the graphics screen's bottom row: which command is in
// force, and the front-ends that run the work routines of the text interface
// from the schematic.
#include <string_view>

namespace vg {

struct Trainer;

// The command number of a cell name: OSC 1, OHM 2, CAP 3, IND 4, ADJ 5,
// TBL 6, RPC 7, TSR 8, ALR 9, BIL 10, EXP 11, EXT 12, HLP 13; 0 for any other
// name (the search is exact and case-sensitive, so part and node names never
// match).
int command_number(std::string_view name);

// The help screen's line for command number 1..13 (" OSC - Use
// Oscilloscope."); "" for any other number.
std::string_view command_help(int number);

// Called by the graphics loop for every key or cursor move on a named cell.
// Enter on a command cell (while no replacement or experiment batch waits)
// makes it the active command; the cell under the cursor then goes to the
// active command's front-end. `key` is the pass's key (Enter for a click).
// True when the command ends the graphics screen (EXT).
bool command_dispatch(Trainer& t, std::string_view key);

}  // namespace vg
