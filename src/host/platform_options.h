#pragma once
// What the command line tells the platform.
#include <string>

#include "host/printer.h"

namespace vg {

struct PlatformOptions {
  std::string printer = kDefaultPrinter;  // a file, or "|command"
  bool mouse = true;
  bool square_pixels = false;  // the window shows square pixels instead of the 4:3 monitor
  bool scope = false;          // the terminal draws the oscilloscope's trace below its 80x25 screen
};

}  // namespace vg
