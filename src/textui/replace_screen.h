#pragma once
// "Replace Component": the text replacement menu (letter I) and the
// per-kind replacement routines with their number prompts.

namespace vg {

struct Trainer;

// The menu: keys 1 to 7 replace a kind of part (5 labour minutes each), "-"
// leaves; leaving after any replacement solves the circuit under protection.
void replace_menu(Trainer& t);

// One replacement of each kind, booked on the bill. The resistor, capacitor
// and transistor routines prompt for the part number on the screen only when
// t.number_entry is not already a valid part number (the graphic RPC command
// sets it from the picked cell, so they do not ask there); the single parts
// set number_entry to 1 and never ask. None of them solves the circuit: the
// caller runs simulation_control when its batch is done.
void replace_resistor(Trainer& t);
void replace_capacitor(Trainer& t);
void replace_transistor(Trainer& t);
void replace_switch(Trainer& t);
void replace_battery(Trainer& t);
void replace_fuse(Trainer& t);
void replace_transducer(Trainer& t);

}  // namespace vg
