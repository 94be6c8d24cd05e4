#pragma once
// What an instrument shows when it is read: the lines of its screen and the
// name the session's record gives it. Both interfaces print these lines and
// record them, and the grading and the hints compare them, so every one of
// them works with the digits the student saw.
#include <string>
#include <string_view>
#include <vector>

namespace vg {

// Where the reading is shown: the text screens (a line for each value) or
// the schematic's status row (one line).
enum class Face { kText, kGraphic };

struct ShownReading {
  std::string instrument;          // "oscilloscope", "probe", "ohm-meter", "capacitor checker"
  std::vector<std::string> lines;  // as printed, blank lines included
};

// The lines that hold any text: what the session's record keeps of a reading.
std::vector<std::string> recorded_lines(const ShownReading& shown);

// A value scaled by its unit prefix through the number template `format`,
// then the prefix text: " Design value: 500.00  " for 500.
std::string scaled_text(std::string_view format, double value);

}  // namespace vg
