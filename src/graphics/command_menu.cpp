#include "graphics/command_menu.h"

#include <string>
#include <string_view>

#include "app/text_constants.h"
#include "app/trainer.h"
#include "faults/bill.h"
#include "textui/auto_repair_screen.h"
#include "textui/exercise_rules_screen.h"
#include "textui/experiment_screen.h"
#include "textui/make_trouble_screen.h"
#include "textui/replace_screen.h"
#include "textui/debrief_screen.h"
#include "textui/diagnosis_prompt.h"
#include "textui/revelations_bill_screen.h"
#include "app/protected_solution.h"
#include "faults/batch.h"
#include "graphics/cell_grid.h"
#include "graphics/graphic_instruments.h"
#include "graphics/graphics_screen.h"
#include "input/mouse_keys.h"
#include "textui/adjusters_screen.h"
#include "machine/graphics_draw.h"
#include "textui/info_screens.h"

namespace vg {

namespace {

// Three blanks, then the thirteen codes: a code found at 1-based position p
// has the number p / 3.
constexpr std::string_view kCommandList = "   OSCOHMCAPINDADJTBLRPCTSRALRBILEXPEXTHLP";

// The help screen's lines before its offers.
constexpr std::string_view kHelpLines[] = {
    "            M E N U   O P T I O N S :",
    " OSC - Use Oscilloscope.",
    " OHM - Use Ohm-Meter.",
    " CAP - Use Capacitor Checker.",
    " IND - Read Equipment Indicators; status lamps.",
    " ADJ - Adjust Equipment.",
    " TBL - Make Trouble.",
    " RPC - Replace Selected Components.",
    " TSR - Total Self Repair; clear and start over.",
    " ALR - All is Revealed; you give up.",
    " BIL - Review Bill of Exchange; how efficient were you?",
    " EXP - Experiment.",
    " EXT - Exit.",
    " HLP - Help.",
    "",
    // The keypad text below does not fit after this line and starts on the next.
    " In the Graphic Menu, use [numerical pad] to contol the cursor;",
    "  [7] upper-left      [8] up             [9] upper-right",
    "  [4] left            [5] previous funct [6] right",
    "  [1] lower-left      [2] down           [3] lower-right",
    " or, use the [cursor control keys].  Use [Enter] to select.",
};

struct HelpOffer {
  std::string_view offer;
  void (*screen)(Trainer&);
};
constexpr HelpOffer kHelpOffers[] = {
    {"....[-] to skip INSTRUCTIONS; or else ", instructions_screen},
    {"....[-] to skip EQUIPMENT SPECS; or else ", equipment_specs},
    {"....[-] to skip GOOD VOLTAGES; or else ", desired_voltages},
    {"....[-] to skip PARTS SPECS; or else ", parts_specs},
};

// The kind of each RPC pick (replace_part's pick_index) is the part letter's
// place in "rcqsbft".
constexpr std::string_view kReplaceLetters = "rcqsbft";
// Value entry of each EXP pick, by the part letter's place in "rcbft".
constexpr std::string_view kExperimentLetters = "rcbft";
constexpr void (*kExperimentRoutines[])(Trainer&, float number_entry) = {
    alter_resistor,
    alter_capacitor,
    [](Trainer& t, float) { alter_battery(t); },
    [](Trainer& t, float) { alter_fuse(t); },
    [](Trainer& t, float) { alter_transducer(t); },
};

// 1-based place of `letter` in `letters`, 0 when absent.
int letter_place(std::string_view letters, char letter) {
  const size_t at = letters.find(letter);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

// The end of a one-shot command: no command in force, the plain schematic.
void one_shot_done(Trainer& t) {
  t.graphics.active_command.clear();
  graphics_redraw(t);
}

// TBL and TSR: the message, the work behind "W O R K I N G", and the
// closing text with a wait.
void work_with_wait(Trainer& t, std::string_view message, void (*work)(Trainer&),
                    std::string_view done) {
  Console& con = t.console;
  mark_selected_cell(t);
  clear_status_row(t);
  con.print_line(message);
  work(t);
  t.graphics.active_command.clear();
  con.cls();
  con.locate(14, 28);
  con.print(done);
  wait_key_or_button(t);
  graphics_redraw(t);
}

void trouble_level_one(Trainer& t) { plant_trouble(t, 1); }

// RPC and EXP share their finish and start steps.
struct Batch {
  std::string_view finishing;  // shown while the circuit is solved
  std::string_view start;      // the start prompt, two parts on one line
  std::string_view start_more;
};
constexpr Batch kReplaceBatch = {"REPLACING COMPONENTS. Please wait.",
                                 "You selected REPLACE COMPONENTS. ",
                                 "Now choose one, or several, then RPC again."};
constexpr Batch kExperimentBatch = {"EXPERIMENT IN PROGRESS. Please wait.",
                                    "You selected EXPERIMENT.",
                                    " Now you may select a component to alter."};

// Enter on the batch's own cell again: solves the circuit under protection
// when parts were changed, and leaves the command.
void finish_batch(Trainer& t, const Batch& batch) {
  GraphicsState& g = t.graphics;
  if (batch_waits(t.circuit)) {
    clear_status_row(t);
    t.console.print_line(batch.finishing);
    solve_after_changes(t);
  }
  g.active_command.clear();
  g.command_state = CommandState::kNotStarted;
  graphics_redraw(t);
}

// Enter on the batch's own cell while it collects. That Enter is used up by
// the finish: the command's front-end returns without starting anew.
bool finishing(const Trainer& t, bool enter) {
  const GraphicsState& g = t.graphics;
  return g.command_state == CommandState::kCollecting && enter && g.cell_name == g.active_command;
}

bool starting(const Trainer& t, bool enter) {
  const GraphicsState& g = t.graphics;
  return g.command_state == CommandState::kNotStarted && enter && g.cell_name == g.active_command;
}

void start_batch(Trainer& t, const Batch& batch) {
  command_start_screen(t);
  t.console.print(batch.start);
  t.console.print_line(batch.start_more);
  t.graphics.command_state = CommandState::kCollecting;
}

void replace_components(Trainer& t, bool enter) {
  GraphicsState& g = t.graphics;
  Console& con = t.console;
  const char letter = cell_letter(g.cell_name);
  const int number = cell_number(g.cell_name);
  if (finishing(t, enter)) {
    finish_batch(t, kReplaceBatch);
    return;
  }
  if (g.command_state == CommandState::kCollecting && enter &&
      letter_place("crqfsbt", letter) > 0 && g.cell_name != g.last_replaced_cell) {
    constexpr std::string_view kPicked =
        "Ok; either select more components, or else RPC to effect REPLACE.";
    // An exercise that asks for the diagnosis asks it on the status row
    // first; the line that follows is the usual one.
    const bool asks = diagnosis_asked(t);
    mark_selected_cell(t);
    clear_status_row(t);
    if (!asks) con.print(kPicked);
    const auto pick_index = static_cast<int16_t>(letter_place(kReplaceLetters, letter));
    g.last_replaced_cell = g.cell_name;
    if (pick_index >= 1 && pick_index <= 7) {
      charge_graphic_replacement(t.bill);
      mark_batch_pending(t.circuit);
      replace_part(t, pick_index, static_cast<float>(number));
    }
    if (asks) {
      clear_status_row(t);
      con.print(kPicked);
    }
  }
  if (starting(t, enter)) start_batch(t, kReplaceBatch);
}

void experiment(Trainer& t, bool enter) {
  GraphicsState& g = t.graphics;
  Console& con = t.console;
  const char letter = cell_letter(g.cell_name);
  const int number = cell_number(g.cell_name);
  if (finishing(t, enter)) {
    finish_batch(t, kExperimentBatch);
    return;
  }
  if (g.command_state == CommandState::kCollecting && enter &&
      letter_place(kExperimentLetters, letter) > 0) {
    mark_selected_cell(t);
    con.locate(2, 2);
    con.print_line(kBlankLine);  // the value entry prints its prompts from row 2, column 2
    const int pick_index = letter_place(kExperimentLetters, letter);
    if (pick_index >= 1 && pick_index <= 5) {
      mark_batch_pending(t.circuit);
      kExperimentRoutines[pick_index - 1](t, static_cast<float>(number));
    }
    clear_status_row(t);
    con.print("Select components, follow prompts, then select EXP again.");
  }
  if (starting(t, enter)) {
    if (exercise_allows(t, RuledEntry::kExperiment)) {
      start_batch(t, kExperimentBatch);
    } else {
      one_shot_done(t);
    }
  }
}

void help_screen(Trainer& t) {
  Console& con = t.console;
  con.cls();
  for (std::string_view line : kHelpLines) con.print_line(line);
  for (const HelpOffer& offer : kHelpOffers) {
    con.print_line(kTildeLine);
    con.print_line(offer.offer);
    con.print_line();
    if (wait_key_or_button(t) != "-") offer.screen(t);
    con.print_line();
  }
  con.print_line(kTildeLine);
  wait_key_or_button(t);
  graphics_redraw(t);
  t.graphics.active_command.clear();
}

void exit_graphics(Trainer& t) {
  t.console.cls();
  t.graphics.active_command.clear();
}

// The front-end of each command number (1 to 13); true when it ends the
// graphics screen (EXT).
bool run_front_end(Trainer& t, int command, bool enter) {
  switch (command) {
    case 1: graphic_oscilloscope(t, enter); break;
    case 2: graphic_ohm_meter(t, enter); break;
    case 3: graphic_capacitor_checker(t, enter); break;
    case 4:
      status_screen(t);
      one_shot_done(t);
      break;
    case 5:
      adjust_screen(t);
      one_shot_done(t);
      break;
    case 6: {
      // In an exercise a screen asks first; the schematic comes back after it.
      const bool asked = t.session.exercise_rules() != nullptr;
      if (!practice_allowed(t)) {
        one_shot_done(t);
        break;
      }
      if (asked) graphics_redraw(t);
      work_with_wait(t, "MAKING TROUBLE. Please wait.", trouble_level_one,
                     "TROUBLE is accomplished. ");
      break;
    }
    case 7: replace_components(t, enter); break;
    case 8:
      if (!exercise_allows(t, RuledEntry::kTotalSelfRepair)) {
        one_shot_done(t);
        break;
      }
      work_with_wait(t, "TOTAL SELF REPAIR. Please wait.", auto_repair_screen,
                     "SELF REPAIR accomplished. ");
      break;
    case 9:
      if (exercise_allows(t, RuledEntry::kAllRevealed)) revelations(t);
      one_shot_done(t);
      break;
    case 10:
      bill_then_debrief(t);
      one_shot_done(t);
      break;
    case 11: experiment(t, enter); break;
    case 12: exit_graphics(t); return true;
    case 13: help_screen(t); break;
    default: break;
  }
  return false;
}

}  // namespace

int command_number(std::string_view name) {
  if (name.empty()) return 0;
  const size_t at = kCommandList.find(name);
  return at == std::string_view::npos ? 0 : static_cast<int>(at + 1) / 3;
}

std::string_view command_help(int number) {
  return number >= 1 && number <= 13 ? kHelpLines[number] : "";
}

bool command_dispatch(Trainer& t, std::string_view key) {
  GraphicsState& g = t.graphics;
  const bool enter = key == kEnterKey;
  if (command_number(g.cell_name) > 0 && !batch_waits(t.circuit) && enter) {
    fill_box(t.platform.graphics, g.cursor_x, g.cursor_y, g.cursor_x + kCellWidth,
             g.cursor_y + kCellHeight, kDefaultAttribute);
    g.home_x = g.command_cell_x;
    g.home_y = g.command_cell_y;
    g.command_cell_x = g.cursor_x;
    g.command_cell_y = g.cursor_y;
    if (g.cell_name != g.active_command) g.command_state = CommandState::kNotStarted;
    g.active_command = g.cell_name;
  }
  const bool ends = run_front_end(t, command_number(g.active_command), enter);
  // The oscilloscope is in use from the ground clip's connection on.
  if (g.active_command != "OSC" || g.command_state != CommandState::kProbing)
    t.platform.close_scope();
  return ends;
}

}  // namespace vg
