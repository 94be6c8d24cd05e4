/*
 * Sends screen lines to the printer until the first failure, which clears on_ and turns every
 * later call into a no-op.
 */
#include "textui/printer_copy.h"

#include <string>

#include "app/trainer.h"

namespace vg {

void PrinterCopy::line(std::string_view text) {
  if (on_ && !t_.platform.print_line(text)) failed(t_.platform.printer_error());
}

void PrinterCopy::begin() {
  if (on_) t_.console.start_copy();
}

void PrinterCopy::end() {
  if (!on_) return;
  Console& con = t_.console;
  // Copying stops before failed() prints, so its message goes to the screen alone.
  con.stop_copy();
  if (!con.copy_error().empty()) failed(con.copy_error());
}

void PrinterCopy::failed(std::string_view reason) {
  on_ = false;
  std::string message = " " + std::string(reason.empty() ? "The printer is not ready." : reason);
  if (message.size() > 79) message.resize(79);
  t_.console.print_line(message);
}

}  // namespace vg
