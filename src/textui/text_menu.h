#pragma once
// The hub of the text interface: fourteen lettered entries, chosen by key or
// by a mouse click on an entry's letter, until X (or N).

namespace vg {

struct Trainer;

void text_menu(Trainer& t);

}  // namespace vg
