#pragma once
// The lines the console printed between start() and end(), split as the
// printer copy splits them, for the session's record of what a screen showed.
#include <string>
#include <string_view>
#include <vector>

namespace vg {

class LineCapture {
 public:
  void start();
  bool on() const { return on_; }

  void text(std::string_view text);
  void line_end() { lines_.emplace_back(); }

  // Off; the lines that hold any text (blank lines left out).
  std::vector<std::string> end();

 private:
  bool on_ = false;
  std::vector<std::string> lines_;
};

}  // namespace vg
