#pragma once
// Numbers as the instrument prompts take them from what was typed.
#include <string_view>

namespace vg {

// Skips leading blanks and reads the longest number at the start of the text:
// [sign] digits [. digits] [E|D [sign] digits]. A text that does not begin
// with a number gives 0 ("-", "", "abc"). A number too large for a single
// gives +/- infinity, which no range check lets through.
double leading_number(std::string_view text);

// A node or part number as typed (a real) to the number it names: the
// nearest whole number, a value exactly halfway going to the even neighbour.
int whole_entry(double entry);

}  // namespace vg
