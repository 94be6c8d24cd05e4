#pragma once
// The X server can go away under an open window (killed, its connection
// cut). Xlib then ends the process from inside whatever call found out; the
// handler installed here runs the backend's own ending first, says so in one
// line on stderr and ends the program with status 1.
namespace vg {

// `give_back` runs once, before the message: it gives the terminal back and
// must not touch the window (the display is gone).
void set_display_loss_ending(void (*give_back)());

// Installs Xlib's handlers, before the window opens. An error answer to a
// request (a window that is gone by the time a request for it arrives, as
// when SDL wakes its own closing window) is passed over: Xlib's default would
// end the program for it.
void watch_display_loss();

// True once the display was lost: nothing may be sent to it any more.
bool display_lost();

}  // namespace vg
