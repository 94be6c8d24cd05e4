#pragma once

namespace vg {

struct Trainer;

// Clears the screen and prints the five header rows of the text screens.
void title_header(Trainer& t);

}  // namespace vg
