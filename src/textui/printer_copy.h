#pragma once
// The printer copy of one information screen. The screen is never stopped by
// the printer: when a line cannot be sent, one line on the screen says why
// and the rest of that screen is shown without a copy.
#include <string_view>

namespace vg {

struct Trainer;

// The offer of a copy before a screen is shown, and the answers that take it.
inline constexpr std::string_view kPrinterOffer = "...[p] to activate printer; or else ";
inline bool asks_for_copy(std::string_view answer) { return answer == "p" || answer == "P"; }

class PrinterCopy {
 public:
  // `wanted`: the user asked for a copy at the screen's prompt.
  PrinterCopy(Trainer& t, bool wanted) : t_(t), on_(wanted) {}

  // Sends `line` to the printer alone (it is not shown on the screen).
  void line(std::string_view text);
  // Between begin() and end() everything printed on the screen is also sent
  // to the printer, line by line; end() sends an unfinished line.
  void begin();
  void end();

 private:
  void failed(std::string_view reason);

  Trainer& t_;
  bool on_;
};

}  // namespace vg
