/*
 * Gathers printed characters into one pending line and hands it to the platform's printer at each
 * carriage return, line end or move past the last zone.
 */
#include "console/line_copy.h"

#include "console/print_zones.h"

namespace vg {

void LineCopy::start() {
  on_ = true;
  line_.clear();
  error_.clear();
}

void LineCopy::stop() {
  if (on_ && !line_.empty()) line_end();
  on_ = false;
}

void LineCopy::text(std::string_view text) {
  for (char c : text) {
    if (c == '\r') {
      line_end();
    } else {
      line_.push_back(c);
    }
  }
}

void LineCopy::line_end() {
  if (!platform_.print_line(line_) && error_.empty()) error_ = platform_.printer_error();
  line_.clear();
}

void LineCopy::next_zone() {
  // The next character's column is the size plus 1: with 5 characters held it is 6, the next zone
  // is 15, and the line is padded to 14.
  const int zone = next_zone_column(static_cast<int>(line_.size()) + 1);
  if (zone == 0) {
    line_end();
  } else {
    line_.resize(zone - 1, ' ');
  }
}

}  // namespace vg
