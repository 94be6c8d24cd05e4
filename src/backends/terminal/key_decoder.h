#pragma once
// Turns the bytes a terminal sends into key texts (one character, or NUL and
// a scan code for the extended keys) and mouse reports (SGR 1006 and the
// older X10 form), so that every terminal gives the same keys.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vg {

struct TerminalInput {
  enum class Kind { kKey, kMouse } kind = Kind::kKey;
  std::string key;
  // mouse: the cell, from 1, on the 80x25 screen or just beyond it (column
  // 81, row 26) when the terminal reported a cell past its right or lower edge
  int col = 0, row = 0;
  int buttons = 0;  // mouse: bit 0 left, bit 1 right, bit 2 middle
  // The mouse driver's position of the cell on the text screen: 8 a cell.
  int pointer_x() const { return 8 * (col - 1); }
  int pointer_y() const { return 8 * (row - 1); }
};

class KeyDecoder {
 public:
  // How long the rest of an escape sequence may take to come after its last
  // byte before what came is taken as keys (a lone ESC as Escape).
  static constexpr int kEscapeDelayMs = 25;
  // An escape sequence never longer than this: a sender that goes on without
  // ending one has it dropped.
  static constexpr size_t kLongestSequence = 64;

  void feed(std::string_view bytes) { buffer_.append(bytes); }
  // Bytes that came at `now_ms` (a steady clock's milliseconds).
  void feed(std::string_view bytes, long long now_ms) {
    feed(bytes);
    last_byte_ms_ = now_ms;
  }
  // The next complete input. An escape sequence still incomplete is kept for
  // more bytes, unless `flush` says none are coming: a lone ESC is Escape.
  std::optional<TerminalInput> next(bool flush);
  // The same at `now_ms`: an incomplete sequence is flushed only once
  // kEscapeDelayMs passed since its last byte came, so that one cut where a
  // read ended is completed by the next read.
  std::optional<TerminalInput> next_at(long long now_ms) {
    return next(now_ms - last_byte_ms_ >= kEscapeDelayMs);
  }
  // Milliseconds from `now_ms` until next_at flushes the incomplete sequence.
  int escape_wait_ms(long long now_ms) const;
  bool pending() const { return !buffer_.empty(); }

 private:
  // One input from the front of the buffer; none when the bytes there wait
  // for more, or were dropped (then the buffer is shorter).
  std::optional<TerminalInput> decode(bool flush);
  std::optional<TerminalInput> csi(bool flush);
  std::optional<TerminalInput> ss3(bool flush);
  std::optional<TerminalInput> x10_mouse(bool flush);

  std::string buffer_;
  int buttons_ = 0;
  long long last_byte_ms_ = 0;
  bool dropping_sequence_ = false;  // a sequence too long is dropped up to its end
};

}  // namespace vg
