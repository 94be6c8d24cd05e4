#pragma once
// Turns the bytes a terminal sends into key texts (one character, or NUL and
// a scan code for the extended keys) and mouse reports (SGR 1006 and the
// older X10 form), so that every terminal gives the same keys.
#include <optional>
#include <string>
#include <string_view>

namespace vg {

struct TerminalInput {
  enum class Kind { kKey, kMouse } kind = Kind::kKey;
  std::string key;
  int col = 0, row = 0;  // mouse: the cell, from 1
  int buttons = 0;       // mouse: bit 0 left, bit 1 right, bit 2 middle
};

class KeyDecoder {
 public:
  void feed(std::string_view bytes) { buffer_.append(bytes); }
  // The next complete input. An escape sequence still incomplete is kept for
  // more bytes, unless `flush` says none are coming: a lone ESC is Escape.
  std::optional<TerminalInput> next(bool flush);
  bool pending() const { return !buffer_.empty(); }

 private:
  std::optional<TerminalInput> csi(bool flush);
  std::optional<TerminalInput> ss3(bool flush);
  std::optional<TerminalInput> x10_mouse(bool flush);

  std::string buffer_;
  int buttons_ = 0;
};

}  // namespace vg
