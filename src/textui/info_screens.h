#pragma once
// The information screens: the equipment's ratings, the desired voltages and
// parts of the working amplifier, and the instructions, each with a printer
// copy on request. They change nothing in the circuit.
#include <span>
#include <string_view>

namespace vg {

struct Trainer;

// Letter A of the text menu (and the graphic help).
void instructions_screen(Trainer& t);
// Letter B: [1] equipment, [2] node voltages, [3] parts, [4] exit.
void specifications_menu(Trainer& t);
void equipment_specs(Trainer& t);
// The design solution's node voltages (DC and AC amplitude), n1 to n11.
void desired_voltages(Trainer& t);
// The design values of R1-R8 and C1-C8.
void parts_specs(Trainer& t);

// Asks whether to print, then lists `text` up to its "///" line: a pause
// before every 23rd line unless the answer was "p", a printer copy when it
// was "p" or "P", and a closing wait.
void text_pager(Trainer& t, std::span<const std::string_view> text);

}  // namespace vg
