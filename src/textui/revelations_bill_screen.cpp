/*
 * Draws the screen of bad parts and the bill for labour and parts. Each clears the console, prints
 * a heading, captures the body as it prints and records that text as a session event. The capture
 * ends before the wait for a key or button, so the prompt stays out of the record.
 */
#include "textui/revelations_bill_screen.h"

#include <string>

#include "base/clock.h"
#include "app/text_constants.h"
#include "app/trainer.h"
#include "faults/revelations_bill.h"
#include "input/mouse_keys.h"

namespace vg {

namespace {

constexpr std::string_view kAmount = " $####.##";

void amount_line(Console& con, std::string_view label, double dollars) {
  con.print(kLineMargin + std::string(label));
  con.print_using(kAmount, dollars);
  // kLineMargin brings a line break of its own, so ending the line here leaves a blank row between
  // amounts: labour on row 6, bad parts on row 8.
  con.print_line();
}

}  // namespace

std::string revelations(Trainer& t) {
  Console& con = t.console;
  con.cls();
  con.print_line(kLineMargin + "   R E V E L A T I O N S");
  con.print_line();
  con.print_line();
  con.start_capture();
  const std::vector<std::string> lines = bad_part_lines(t.circuit);
  for (const std::string& line : lines) con.print_line(line);
  if (lines.empty()) {
    con.locate(12, 22);
    con.print_line("No Bad Components to reveal.");
  }
  t.session.events.record(revelations_event(con.end_capture()));
  con.print_line();
  return wait_key_or_button(t);
}

std::string bill_of_exchange(Trainer& t) {
  Console& con = t.console;
  Bill& bill = t.bill;
  con.cls();
  con.print_line();
  con.print_line(kLineMargin + "     B I L L   O F   E X C H A N G E");
  con.print_line(kMargin + "             [any key] to Exit");

  const LabourTime elapsed = elapsed_labour(bill, t.platform.clock());
  // Stored before the total is taken, since the total adds it. From 10:50 to 11:05 is 1 hour and
  // -45 minutes, so 15 minutes or $2.50; 5 extra minutes make it $3.33.
  bill.labour_cost = labour_cost(elapsed, bill.extra_minutes);
  con.start_capture();
  amount_line(con, "Labor at $10.00/hr..............", bill.labour_cost);
  amount_line(con, "Bad parts replaced..............", bill.bad_parts_cost);
  amount_line(con, "Good parts replaced (HAHA)......", bill.good_parts_cost);
  if (bill.entry_minutes >
      0) {  // an exercise's charged Total Self Repair, All Revealed, Experiment
    amount_line(con, "J, K, M at $10.00/hr............", entry_charge_cost(bill));
  }
  if (bill.hint_minutes > 0) amount_line(con, "Hints at $10.00/hr..............", hint_cost(bill));
  con.print_line(kLineMargin + "                                ------------");
  // Adds the unrounded amounts, so it can differ by a cent from the sum of the rows shown.
  amount_line(con, "Total...........................", bill_total(bill));

  con.print_line();
  con.print_line(" Good parts replaced:");
  con.print_line(bill.good_parts_list);
  con.print_line();
  con.print_line(" Bad parts replaced:");
  con.print_line(bill.bad_parts_list);
  t.session.events.record(bill_event(con.end_capture()));
  con.print_line();
  return wait_key_or_button(t);
}

}  // namespace vg
