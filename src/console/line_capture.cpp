/*
 * Splits captured text into lines at carriage returns and hands back those that hold more than
 * blanks.
 */
#include "console/line_capture.h"

namespace vg {

void LineCapture::start() {
  on_ = true;
  // One empty line must exist from the start, because text() appends to the last one.
  lines_.assign(1, "");
}

void LineCapture::text(std::string_view text) {
  for (char c : text) {
    if (c == '\r') {
      lines_.emplace_back();
    } else {
      lines_.back().push_back(c);
    }
  }
}

std::vector<std::string> LineCapture::end() {
  on_ = false;
  std::vector<std::string> kept;
  for (std::string& line : lines_) {
    if (line.find_first_not_of(' ') != std::string::npos) kept.push_back(std::move(line));
  }
  lines_.clear();
  return kept;
}

}  // namespace vg
