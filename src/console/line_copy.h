#pragma once
// The printer copy of what the console prints: while on, the printed text is
// gathered into lines as the printer gets them (a carriage return or a line
// end sends one, print zones become blanks) and each line is sent whole.
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace vg {

class LineCopy {
 public:
  explicit LineCopy(Platform& platform) : platform_(platform) {}

  // On, with no line begun and no failure kept.
  void start();
  // Sends a begun line, then off.
  void stop();
  bool on() const { return on_; }

  void text(std::string_view text);
  void line_end();
  // Blanks up to the next print zone of the line, or the line sent when it is
  // past the last zone.
  void next_zone();

  // The first failure to send a line since start(), in one line; "" if none.
  const std::string& error() const { return error_; }

 private:
  Platform& platform_;
  bool on_ = false;
  std::string line_;
  std::string error_;
};

}  // namespace vg
