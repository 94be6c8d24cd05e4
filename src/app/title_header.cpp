/*
 * Prints the shared heading through the trainer's console: a blank row, the title, a rule, another
 * blank row and a line of tildes.
 */
#include "app/title_header.h"

#include "app/text_constants.h"
#include "app/trainer.h"

namespace vg {

void title_header(Trainer& t) {
  Console& con = t.console;
  con.cls();
  con.print_line();
  con.print_line("      V O L T A G R I F F I N                 2-Stage Amplifier ");
  con.print_line(kRuleLine);
  con.print_line();
  con.print_line(kTildeLine);
}

}  // namespace vg
