/*
 * Shows fixed texts and tables of design values, each after a key that also decides about a
 * printer copy. Fixed texts go through text_pager, which pages them and waits at the end; the two
 * value tables print their own rows and return at once, leaving the wait to their caller. Each
 * screen makes its own PrinterCopy, so a printer failure on one does not switch off the copy of
 * the next.
 */
#include "textui/info_screens.h"

#include <string>

#include "circuit/unit_prefix.h"
#include "app/text_constants.h"
#include "app/trainer.h"
#include "input/mouse_keys.h"
#include "app/entry_numbers.h"
#include "instruments/oscilloscope.h"
#include "textui/info_texts.h"
#include "textui/printer_copy.h"

namespace vg {

namespace {

constexpr int kLinesPerPage = 23;

// One line of the parts table, " R  1  14.45  kilo-Ohms   ", with its copy.
void parts_spec_line(Trainer& t, PrinterCopy& copy, std::string_view letter, int i, double value,
                     std::string_view unit) {
  Console& con = t.console;
  const UnitValue shown = unit_prefix(value);
  // The row is printed in five pieces; one begin/end pair around them makes them a single printer
  // line.
  copy.begin();
  con.print(letter);
  con.print_using("###", i);
  con.print_using(" ###.##", shown.value);
  con.print(shown.prefix);
  con.print_line(unit);
  copy.end();
}

}  // namespace

// Clears the screen after the answer, so anything the caller printed before stands above the offer
// only and is not copied. A heading that should stay must be part of the text.
void text_pager(Trainer& t, std::span<const std::string_view> text) {
  Console& con = t.console;
  con.print(kPrinterOffer);
  const std::string print_answer = wait_key_or_button(t);
  con.cls();
  PrinterCopy copy(t, asks_for_copy(print_answer));
  int count = 0;
  // The size test comes first, so that text[k] is never read past the end and a list without the
  // marker, such as the hint page, ends too.
  for (size_t k = 0; k < text.size() && text[k] != kEndOfText; ++k) {
    ++count;
    if (count % kLinesPerPage == 0 && print_answer != "p") wait_key_or_button(t);
    copy.begin();
    con.print_line(text[k]);
    copy.end();
  }
  wait_key_or_button(t);
}

void instructions_screen(Trainer& t) {
  t.console.cls();
  t.console.print_line(" I N S T R U C T I O N S: ");
  text_pager(t, instructions_text());
}

void equipment_specs(Trainer& t) {
  t.console.cls();
  t.console.print_line(" E Q U I P M E N T   S P E C S:");
  text_pager(t, equipment_text());
}

void specifications_menu(Trainer& t) {
  Console& con = t.console;
  for (;;) {
    con.cls();
    con.print_line(kLineMargin + " S P E C I F I C A T I O N S:");
    con.print_line(kLineMargin + "     [1] Equipment");
    con.print_line(kLineMargin + "     [2] Node Voltages");
    con.print_line(kLineMargin + "     [3] Parts");
    con.print_line(kLineMargin + "     [4] Exit");
    int choice = 0;
    // A key outside 1 to 4 only waits for another one; the menu is not drawn again.
    while (choice < 1 || choice > 4) {
      choice = static_cast<int>(leading_number(t.platform.wait_key()));
      if (choice == 1) equipment_specs(t);
      if (choice == 2) desired_voltages(t);
      if (choice == 3) parts_specs(t);
    }
    if (choice == 4) return;
    // The tables of choices 2 and 3 return without waiting, and the next pass clears the screen:
    // this wait keeps them readable.
    wait_key_or_button(t);
  }
}

void desired_voltages(Trainer& t) {
  Console& con = t.console;
  const Circuit& c = t.circuit;
  const std::string title = " D E S I R E D   V O L T A G E S ";
  const std::string subtitle = "    Typical for 1 kilo-Hertz";
  con.cls();
  con.print_line(title);
  con.print_line(subtitle);
  con.print_line();
  con.print(" [p] sends to printer; or else");
  const std::string answer_key = wait_key_or_button(t);
  con.cls();
  con.print_line(title);
  con.print_line(subtitle);
  con.print_line();
  PrinterCopy copy(t, asks_for_copy(answer_key));
  // The heading was already on the screen before the copy existed, so it is sent to the printer
  // separately.
  copy.line(title + " " + subtitle);
  for (int n = 1; n <= kHighestNode; ++n) {
    copy.begin();
    // Both columns read the design set, so changes to the present set do not show here. Node 0 has
    // no row.
    const UnitValue dc = unit_prefix(c.node_voltages_dc[design_set][n]);
    con.print_using(" Node ###", n);
    con.print_using("   ###.##", dc.value);
    con.print(dc.prefix);
    con.print("Vdc");
    con.next_zone();
    const UnitValue ac = unit_prefix(node_ac_vpp(c, design_set, n));
    con.print_using("   ###.##", ac.value);
    con.print(ac.prefix);
    con.print_line("Vpp");
    copy.end();
  }
  con.print_line();
}

void parts_specs(Trainer& t) {
  Console& con = t.console;
  const Circuit& c = t.circuit;
  const std::string title = " P A R T S   S P E C I F I C A T I O N S";
  con.cls();
  con.print_line(title);
  con.print_line();
  con.print(".....[p] sends to printer; or else");
  const std::string answer_key = wait_key_or_button(t);
  con.cls();
  con.print_line(title);
  con.print_line();
  PrinterCopy copy(t, asks_for_copy(answer_key));
  copy.line(title);
  for (int i = 1; i <= resistor_count; ++i) {
    parts_spec_line(t, copy, " R", i, c.resistor_ohms[design_set][i], "Ohms   ");
  }
  for (int i = 1; i <= capacitor_count; ++i) {
    parts_spec_line(t, copy, " C", i, c.capacitor_farads[design_set][i], "Farads ");
  }
  con.print_line();
}

}  // namespace vg
