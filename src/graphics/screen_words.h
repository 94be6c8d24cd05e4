#pragma once
// The graphics screen in words, for a student who cannot see it (the page
// hands them to screen readers): on the schematic what a sighted student
// reads there (the status row, the cell under the cursor by name, the
// command in force, the last reading); on a screen of text (help, the
// indicators, the adjusters, the bill) its rows.
#include <string>

namespace vg {

struct Trainer;

// Lines joined by '\n', without trailing blanks.
std::string graphics_screen_words(const Trainer& t);

// A cell of the schematic by name in words: "r3" "resistor R3", "n10"
// "node 10", "OSC" "OSC - Use Oscilloscope.", "" "no part or node".
std::string cell_in_words(const std::string& name);

}  // namespace vg
