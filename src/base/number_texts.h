#pragma once
// The number texts every screen and record uses: a number printed plainly,
// and a number through a template of "#" and "." ("###.##"). They sit below
// the session so that the instruments, the grading and the hints write the
// digits the student sees.
#include <string>
#include <string_view>

namespace vg {

// Sign place, digits, one trailing blank; " --- " for a value that is no number.
std::string format_plain_number(double value);
// The template's first run of "#" (with at most one ".") holds the number,
// rounded to its places and right-aligned, "%" before it when it does not
// fit, dashes when it is no number; other characters stand as they are.
std::string format_using(std::string_view format, double value);

}  // namespace vg
