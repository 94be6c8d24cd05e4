/*
 * Picks the lines of a reading that are worth recording and writes values with their unit
 * prefixes; neither function keeps state.
 */
#include "instruments/shown_reading.h"

#include "base/number_texts.h"
#include "circuit/unit_prefix.h"

namespace vg {

std::vector<std::string> recorded_lines(const ShownReading& shown) {
  std::vector<std::string> lines;
  for (const std::string& line : shown.lines) {
    // An empty line or one of spaces alone has no such character and is dropped.
    if (line.find_first_not_of(' ') != std::string::npos) lines.push_back(line);
  }
  return lines;
}

std::string scaled_text(std::string_view format, double value) {
  const UnitValue scaled = unit_prefix(value);
  return format_using(format, scaled.value) + scaled.prefix;
}

}  // namespace vg
