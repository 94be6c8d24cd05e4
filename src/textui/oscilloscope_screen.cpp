#include "textui/oscilloscope_screen.h"

#include <string>
#include <string_view>

#include "circuit/unit_prefix.h"
#include "app/trainer.h"
#include "app/entry_numbers.h"
#include "instruments/oscilloscope.h"
#include "instruments/scope_trace.h"

namespace vg {

namespace {

bool is_node(float entry) { return entry >= 0 && entry <= kHighestNode; }

// One result line: the volts through "   ###.##  &" with their prefix text, or
// "0.000" when near zero, then the unit text.
void print_volts_line(Console& con, double volts, std::string_view unit_text) {
  if (scope_reads_zero(volts)) {
    con.print("0.000");
  } else {
    const UnitValue shown = unit_prefix(volts);
    con.print_using("   ###.##  ", shown.value);
    con.print(shown.prefix);
  }
  con.print_line(unit_text);
}

}  // namespace

void waveform_report(Trainer& t) {
  Console& con = t.console;
  ScopeState& scope = t.scope;
  waveform_measure(t.circuit, scope);
  con.start_capture();
  if (!scope.waveform_note.empty()) {
    con.print_line("   Waveform is " + scope.waveform_note);
  } else {
    print_volts_line(con, scope.waveform_vpp, " Volts, Peak to Peak.");
  }
  print_volts_line(con, scope.waveform_dc, " Volts, DC  offset.");
  t.session.events.record(measurement_of_nodes("oscilloscope", scope.ground_node,
                                               scope.probe_node, con.end_capture()));
  t.platform.show_scope(scope_trace(t.circuit, scope));
}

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
    number_entry = -1;
    con.print_line();
    while (!is_node(number_entry)) {
      probe_entry = con.input_text(" [-][Enter] to exit, or connect PROBE to [Node#]");
      number_entry = static_cast<float>(leading_number(probe_entry));
    }
    t.scope.probe_node = whole_entry(number_entry);
    if (probe_entry != "-") waveform_report(t);
  }
  t.platform.close_scope();
}

}  // namespace vg
