#include "textui/make_trouble_screen.h"

#include <string_view>

#include "app/text_constants.h"
#include "app/trainer.h"
#include "faults/make_trouble.h"
#include "input/mouse_keys.h"
#include "app/entry_numbers.h"

namespace vg {

namespace {

// Rows 2, 4, ..., 14 from column 22.
constexpr std::string_view kLevelLines[] = {
    " M A K E   T R O U B L E ",
    " Select difficulty level:",
    "   [1] Simple.",
    "   [2] Challenging.",
    "   [3] Dang difficult.",
    "   [4] Really dang difficult.",
    "   [any other key] Exit without damage.",
};

}  // namespace

void make_trouble(Trainer& t) {
  Console& con = t.console;
  con.cls();
  for (std::string_view line : kLevelLines) con.print_line(kLineMargin + std::string(line));
  t.answer_key.clear();
  t.answer_key = read_key_wait(t);
  t.pick_index = static_cast<int16_t>(leading_number(t.answer_key));
  if (t.pick_index >= 1 && t.pick_index <= 4) plant_trouble(t);
  t.answer_key.clear();
}

void plant_trouble(Trainer& t) {
  t.console.show_working();
  plant_trouble(t.circuit, t.random, t.bill, t.platform.clock(), t.pick_index);
}

}  // namespace vg
