#pragma once
// Curses moves lines on the terminal by scrolling whenever a screen's text
// moves up or down. The rows below the 80x25 screen (the oscilloscope's
// trace, the hint line) are written straight to the terminal, unknown to
// curses: a scroll would carry them into the screen, where curses believes
// the cells blank and never clears them. Without its scrolling capabilities
// curses redraws the lines that changed instead, and the rows below stay put.
namespace vg {

// After the screen is set up: curses forgets how to scroll this terminal.
void forbid_line_scrolling();

}  // namespace vg
