#pragma once
// "Replace Component": the text replacement menu (letter I) and the
// replacement of one part with its number prompt.
#include <cstdint>

namespace vg {

struct Trainer;

// The menu: keys 1 to 7 replace a kind of part (5 labour minutes each), "-"
// leaves; leaving after any replacement solves the circuit under protection.
void replace_menu(Trainer& t);

// Replaces one part of the kind pick_index (1 resistor, 2 capacitor,
// 3 transistor, 4 switch, 5 battery, 6 fuse, 7 audio transducer) and books it
// on the bill. A resistor, capacitor or transistor is asked for on the
// screen only when number_entry is not already a valid part number (the
// text menu passes 0; the graphic RPC command passes the picked cell's
// number, so it never asks); the single parts are number 1. Returns the part
// number used, keeps the replacement as the trainer's last and adds the part
// booked to the session's record. It does not solve the circuit: the caller
// ends its batch.
float replace_part(Trainer& t, int16_t pick_index, float number_entry);

}  // namespace vg
