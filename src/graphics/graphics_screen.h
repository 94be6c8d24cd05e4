#pragma once
// The graphics interface: the schematic with its cursor grid, the status row
// and the main loop that moves the cursor by keypad, arrow keys or mouse.

#include <string>

namespace vg {

struct Trainer;

// The graphics interface: schematic, cursor grid and command codes, until
// Escape or EXT, or until its window is closed wherever a screen waits. The
// caller has switched the platform to the graphics screen.
void graphics_main(Trainer& t);

// The parts of graphics_main. The set-up of every entry: mouse reset, cursor
// image, cell grid, the title for two seconds, the cursor on the HLP cell and
// the plain schematic.
void graphics_set_up(Trainer& t);
// One pass of the main loop: one key read or mouse look, the cursor moved,
// and the cell under it handed to the command dispatcher. Returns the pass's
// key (a digit for an arrow, "0" for a mouse move, Enter for a click, empty
// for nothing); Escape, typed or set by EXT, ends the graphics screen.
std::string graphics_loop_pass(Trainer& t);

// The plain schematic: clears the screen, draws the schematic and the command
// labels, places the cursor and shows the help prompt on the status row.
void graphics_redraw(Trainer& t);

// Takes the cursor image off where it was drawn, places it at the cursor and
// looks up the name of the cell under it.
void cursor_move(Trainer& t);

// Places the cursor image at the cursor by exclusive-or (a second placement
// at the same spot takes it off again).
void place_cursor_image(Trainer& t);

// Blanks text row 2 (inside the status frame) from column 2 and leaves the
// text cursor at row 2, column 2 for the next message.
void clear_status_row(Trainer& t);

// The screen a command starts from: the schematic with the cursor, the
// selected cell marked and the status row cleared for the command's prompt.
void command_start_screen(Trainer& t);

// A box outline in the default colour around the cell under the cursor.
void mark_selected_cell(Trainer& t);

}  // namespace vg
