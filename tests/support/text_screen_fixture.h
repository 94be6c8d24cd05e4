#pragma once
// A trainer on the headless platform with the amplifier as start-up leaves
// it, and small helpers for reading the 80x25 screen and scripting menus.
#include <string>

#include "circuit/initial_computation.h"
#include "app/trainer.h"
#include "backends/headless/headless_platform.h"
#include "event_log.h"

namespace vg::testing {

struct TextScreenFixture {
  explicit TextScreenFixture(bool mouse = false) : p(mouse), t(p) {
    load_tables(t.circuit);
    initial_computation(t.circuit);
    if (mouse) t.mouse.present = true;
  }

  // Row r of the screen, all 80 columns.
  std::string row(int r) const { return p.text.row_text(r); }

  // Runs `screen` until it returns (true) or waits for input the script does
  // not hold (false).
  template <class Screen>
  bool runs_to_end(Screen screen) {
    try {
      screen(t);
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }

  // A moment with no key waiting: ends one pass of a loop that throws away
  // keys typed ahead.
  void pause(int reads = 4) {
    for (int i = 0; i < reads; ++i) p.clock_event(p.clock().local_seconds());
  }

  HeadlessPlatform p;
  Trainer t;
  EventLog log{t.session.events};  // what it records
};

// `text` padded with blanks to a whole screen row.
inline std::string screen_row(std::string text) {
  text.resize(80, ' ');
  return text;
}

}  // namespace vg::testing
