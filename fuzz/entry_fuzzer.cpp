// Coverage-guided fuzzing of line entry and of the experiment's value entry.
// The first byte picks the target; the rest are the keys typed.
//   0: the number parser of line entry, for each kind of variable
//   1: a whole number entry on the console, keys as typed
//   2: the experiment dialogue, typed values reaching the analysis
// Any crash, sanitizer report or failed check below is a finding.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "circuit/initial_computation.h"
#include "app/trainer.h"
#include "textui/experiment_screen.h"
#include "console/console.h"
#include "backends/headless/headless_platform.h"
#include "support/non_number.h"
#include "fuzz_check.h"

namespace {

void script_keys(vg::HeadlessPlatform& p, const uint8_t* data, size_t size,
                 vg::testing::EchoModel* echo = nullptr) {
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && i + 1 < size) {  // NUL and the next byte: an extended key
      p.key(vg::keys::extended(data[++i]));
    } else {
      p.key(std::string(1, static_cast<char>(data[i])));
      if (echo) echo->key(std::string(1, static_cast<char>(data[i])));
    }
  }
  p.key("\r");
  if (echo) echo->key("\r");
  p.idle_limit = 50;
}

void fuzz_parser(const uint8_t* data, size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  for (vg::NumberKind kind :
       {vg::NumberKind::kSingle, vg::NumberKind::kDouble, vg::NumberKind::kInteger16}) {
    double value = 0;
    if (vg::parse_entry_number(line, kind, value)) {
      check(std::isfinite(value));
      if (kind == vg::NumberKind::kSingle) check(std::fabs(value) <= 3.4028234663852886e38);
      if (kind == vg::NumberKind::kInteger16)
        check(value >= -32768 && value <= 32767 && value == std::trunc(value));
    }
  }
}

void fuzz_console(const uint8_t* data, size_t size) {
  vg::HeadlessPlatform p;
  vg::Console con(p);
  con.cls();
  script_keys(p, data, size);
  try {
    const double value = con.input_number(" Value", true, vg::NumberKind::kDouble);
    check(std::isfinite(value));
  } catch (const vg::ScriptExhausted&) {
  }
  for (int r = 1; r <= vg::TextScreen::kRows; ++r) {
    for (char c : p.text.row_text(r)) check(c >= 32 && c <= 126);
  }
}

void fuzz_experiment(const uint8_t* data, size_t size) {
  static vg::HeadlessPlatform p;
  static vg::Trainer* prepared = [] {
    auto* t = new vg::Trainer(p);
    vg::load_tables(t->circuit);
    vg::initial_computation(t->circuit);
    return t;
  }();
  vg::HeadlessPlatform platform;
  vg::Trainer t(platform);
  t.circuit = prepared->circuit;
  vg::testing::EchoModel typed;
  script_keys(platform, data, size, &typed);
  try {
    vg::experiment_menu(t);
  } catch (const vg::ScriptExhausted&) {
  }
  const vg::Circuit& c = t.circuit;
  for (int set = 0; set < 2; ++set) {
    for (int node = 0; node <= 11; ++node) {
      check(std::isfinite(c.node_voltages_dc[set][node]));
      check(std::isfinite(c.node_voltages_ac_re[set][node]));
      check(std::isfinite(c.node_voltages_ac_im[set][node]));
    }
    check(c.node_voltages_dc[set][0] == 0);
  }
  for (int r = 1; r <= vg::TextScreen::kRows; ++r) {
    check(!vg::testing::shows_non_number(platform.text.row_text(r), typed));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  switch (data[0] % 3) {
    case 0: fuzz_parser(data + 1, size - 1); break;
    case 1: fuzz_console(data + 1, size - 1); break;
    default: fuzz_experiment(data + 1, size - 1); break;
  }
  return 0;
}
