#pragma once

namespace vg {

struct Trainer;

// The whole run: welcome screen, initial computation, then the mode menu
// until Q. Returns when the user quits.
void start_up(Trainer& t);

// The welcome screen and its wait.
void welcome_screen(Trainer& t);
// Initial computation and the mode menu loop.
void master_control(Trainer& t);
// One visit of the mode menu's loop, from drawing to the action; returns
// false once the user has chosen Q.
bool mode_menu_pass(Trainer& t);

}  // namespace vg
