// Coverage-guided fuzzing of the terminal's key and mouse decoder: raw bytes
// as a terminal (or anyone writing to it) may send them, fed in pieces.
// The first byte sets the piece size; the decoder is read after each piece
// and flushed at the end. Every key must be one character or NUL and a scan
// code, every mouse report a cell of the 80x25 screen or just beyond it;
// any crash, sanitizer report or failed check is a finding.
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "machine/mouse_driver.h"
#include "backends/terminal/key_decoder.h"
#include "machine/text_screen.h"

namespace {

void check_input(const vg::TerminalInput& in, vg::MouseDriver& mouse) {
  if (in.kind == vg::TerminalInput::Kind::kKey) {
    check(in.key.size() == 1 || (in.key.size() == 2 && in.key[0] == '\0'));
    return;
  }
  check(in.col >= 1 && in.col <= vg::TextScreen::kColumns + 1);
  check(in.row >= 1 && in.row <= vg::TextScreen::kRows + 1);
  check(in.buttons >= 0 && in.buttons <= 7);
  mouse.hardware_move(in.pointer_x(), in.pointer_y());
  mouse.hardware_buttons(in.buttons);
  // A cell on the screen lies inside the driver's text-screen range, one
  // beyond it outside: the pointer stays on its edge and no press is seen.
  const bool on_screen = in.col <= vg::TextScreen::kColumns && in.row <= vg::TextScreen::kRows;
  check(mouse.hardware_reachable() == on_screen);
  if (on_screen) check(mouse.x() == in.pointer_x() && mouse.y() == in.pointer_y());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t piece = data[0] % 16 + 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  vg::KeyDecoder decoder;
  vg::MouseDriver mouse;
  mouse.set_installed(true);
  for (size_t at = 0; at < bytes.size(); at += piece) {
    decoder.feed(bytes.substr(at, piece));
    while (auto in = decoder.next(false)) check_input(*in, mouse);
  }
  while (auto in = decoder.next(true)) check_input(*in, mouse);
  check(!decoder.pending());
  return 0;
}
