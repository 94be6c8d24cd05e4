#pragma once
// A trainer on the headless platform showing the graphics screen, with the
// console printing on it, and helpers to put the cursor on a cell, run
// passes of the graphics loop and read the 8x14 text grid back from pixels.
#include <string>

#include "circuit/initial_computation.h"
#include "app/trainer.h"
#include "faults/stress.h"
#include "graphics/command_menu.h"
#include "graphics/graphics_screen.h"
#include "machine/graphics_text.h"
#include "console/graphics_text_reading.h"
#include "backends/headless/headless_platform.h"
#include "event_log.h"

namespace vg::testing {

// `text` padded with blanks to a whole screen row.
inline std::string padded_row(std::string text) {
  text.resize(80, ' ');
  return text;
}

struct GraphicsFixture {
  explicit GraphicsFixture(bool mouse = true) : p(mouse), t(p), text(p.graphics) {
    load_tables(t.circuit);
    initial_computation(t.circuit);
    p.set_screen_mode(ScreenMode::kGraphics);
    t.console.set_graphics_target(&text);
  }

  // The generator and the amplifier switched on, every part good.
  void working_amplifier() { auto_repair(t.circuit); }

  // The graphics screen as an entry leaves it: title waited out, cursor on
  // the HLP cell, plain schematic.
  void enter() { graphics_set_up(t); }

  // Puts the cursor on cell (column, row) as the keypad would, without a pass.
  void cursor_to(int column, int row) {
    t.graphics.cursor_x = 40 * column;
    t.graphics.cursor_y = 28 * row + 12;
  }

  // Enter on cell (column, row): the cursor goes there and the cell is
  // dispatched with the Enter key, as one pass of the loop does. True when
  // the command ended the graphics screen.
  bool enter_on(int column, int row) {
    cursor_to(column, row);
    cursor_move(t);
    return command_dispatch(t, "\r");
  }

  // One pass of the graphics loop for each key.
  void keys(const std::string& key_texts) {
    for (char c : key_texts) key(std::string(1, c));
  }
  // The pass's key, as graphics_loop_pass gives it.
  std::string key(const std::string& key_text) {
    p.key(key_text);
    return graphics_loop_pass(t);
  }

  // Runs `f` until it returns (true) or waits for input the script does not hold (false).
  template <class F>
  bool runs_to_end(F f) {
    try {
      f();
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }

  // Row r as read from the pixels of attribute 15 (black); a cell that matches
  // no glyph reads as '\x7f'.
  std::string row(int r) const { return graphics_row_text(p.graphics, r, ink_bit(15), '\x7f'); }
  std::string status_row() const { return row(2); }

  HeadlessPlatform p;
  Trainer t;
  EventLog log{t.session.events};  // what it records
  GraphicsText text;
};

}  // namespace vg::testing
