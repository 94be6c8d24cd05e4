#pragma once
// "Experiment": the text experiment menu (letter M) and the value entries
// that the graphic command EXP shares.

namespace vg {

struct Trainer;

// The menu: r, c, b, t, f choose a kind of part, "-" leaves; leaving after
// any choice solves the circuit under protection once.
void experiment_menu(Trainer& t);

// Value entries: show the design value on row 2 from column 2, read a number
// and a unit letter, and change the present set. The resistor and the
// capacitor take the part number as typed or picked (number_entry; nothing
// happens when it names no part); each shows the unit hint of its kind of
// part. They never solve the circuit.
void alter_resistor(Trainer& t, float number_entry);
void alter_capacitor(Trainer& t, float number_entry);
void alter_battery(Trainer& t);
void alter_transducer(Trainer& t);
void alter_fuse(Trainer& t);

}  // namespace vg
