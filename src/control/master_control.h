#pragma once
#include <string>

namespace vg {

struct Trainer;

// The whole run: welcome screen, initial computation, then the mode menu
// until Q. Returns when the user quits.
void start_up(Trainer& t);

// The welcome screen and its wait.
void welcome_screen(Trainer& t);
// Initial computation and the mode menu loop.
void master_control(Trainer& t);
// One visit of the mode menu's loop, from drawing to the action; returns the
// pass's mode_key, upper-cased: "Q" once the user has chosen to quit, "" for
// a click that chose nothing or entered a mode.
std::string mode_menu_pass(Trainer& t);

}  // namespace vg
