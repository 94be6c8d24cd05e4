/*
 * Takes oscilloscope readings node by node from typed entries. The ground clip is set once and
 * stays in t.scope for the readings that follow, while each probe entry sets the probe node and
 * takes one reading. The scope is closed on leaving.
 */
#include "textui/oscilloscope_screen.h"

#include <string>
#include <string_view>

#include "app/entry_numbers.h"
#include "app/student_readings.h"
#include "app/trainer.h"
#include "instruments/oscilloscope.h"
#include "instruments/shown_reading.h"

namespace vg {

namespace {

// Tested before the entry is made whole: with 11 as highest node, 11.5 is refused and not cut to
// 11.
bool is_node(float entry) { return entry >= 0 && entry <= kHighestNode; }

}  // namespace

void text_oscilloscope(Trainer& t) {
  Console& con = t.console;
  con.cls();
  con.print_line();

  float number_entry = -1;
  while (!is_node(number_entry)) {
    number_entry =
        static_cast<float>(con.input_number(" Connect OSCILLOSCOPE GROUND CLIP to [Node#]"));
  }
  t.scope.ground_node = whole_entry(number_entry);

  std::string probe_entry;
  while (probe_entry != "-") {
    // Reset to a value that is no node, or the inner loop would skip its prompt and reuse the last
    // entry.
    number_entry = -1;
    con.print_line();
    while (!is_node(number_entry)) {
      probe_entry = con.input_text(" [-][Enter] to exit, or connect PROBE to [Node#]");
      number_entry = static_cast<float>(leading_number(probe_entry));
    }
    t.scope.probe_node = whole_entry(number_entry);
    if (probe_entry != "-") take_scope_reading(t, Face::kText);
  }
  t.platform.close_scope();
}

}  // namespace vg
