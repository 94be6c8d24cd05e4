#include "textui/text_menu.h"

#include <cctype>
#include <string>
#include <string_view>

#include "app/title_header.h"
#include "app/trainer.h"
#include "textui/auto_repair_screen.h"
#include "textui/exercise_rules_screen.h"
#include "textui/experiment_screen.h"
#include "textui/make_trouble_screen.h"
#include "textui/replace_screen.h"
#include "textui/debrief_screen.h"
#include "textui/hint_screen.h"
#include "textui/revelations_bill_screen.h"
#include "input/mouse_keys.h"
#include "textui/adjusters_screen.h"
#include "textui/meters_screen.h"
#include "textui/oscilloscope_screen.h"
#include "textui/info_screens.h"

namespace vg {

namespace {

// Screen rows 6 to 22 of the menu, each printed as a whole line.
constexpr std::string_view kMenuRows[] = {
    "",
    "      [A] Instructions            [H] Make Trouble",
    "",
    "      [B] Specifications          [I] Replace Component",
    "",
    "      [C] Oscilloscope            [J] Total Self Repair",
    "",
    "      [D] Ohm-Meter               [K] All Revealed",
    "",
    "      [E] Capacitor Checker       [L] Bill of Exchange",
    "",
    "      [F] Indicators              [M] Experiment",
    "",
    "      [G] Adjustors               [X] Exit Text Menu",
    "",
    "",
    "                            Select letter. ",
};

// Column indices (from 0) of the left and the right letters.
constexpr int kLeftLetterColumn = 7;
constexpr int kRightLetterColumn = 35;

std::string upper(std::string key) {
  for (char& ch : key) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return key;
}

// Throws away every key typed ahead and waits out a held button (the right
// one too: a right click is one choice, or one miss, not one a read).
void drain(Trainer& t) {
  std::string menu_key;
  do {
    if (t.mouse.present) mouse_call(t, MouseFunction::kReadPositionAndButtons);
    menu_key = t.platform.read_key();
  } while (!menu_key.empty() || t.mouse.regs.bx >= 1);
}

void draw_menu(Trainer& t) {
  title_header(t);
  for (std::string_view row : kMenuRows) t.console.print_line(row);
  if (t.mouse.present) {
    wait_buttons_up(t);
    mouse_call(t, MouseFunction::kSetHorizontalRange, 56, 280);  // pointer columns 8 to 36
    mouse_call(t, MouseFunction::kSetVerticalRange, 48, 144);    // pointer rows 7 to 19
    mouse_call(t, MouseFunction::kSetPointerPosition, 56, 48);   // on the letter A
    mouse_call(t, MouseFunction::kShowPointer);
    t.mouse.pointer_state = PointerState::kDisplayed;
  }
}

// Drains, then waits for a key or a button; a click on an entry's letter
// gives that letter, a click elsewhere sounds the bell and waits again.
std::string take_choice(Trainer& t) {
  MouseRegisters& regs = t.mouse.regs;
  for (;;) {
    drain(t);
    const std::string choice = upper(t.platform.wait_key_or_press(
        regs, t.mouse.present, [](const MouseRegisters& r) { return r.bx != 0; }));
    if (regs.bx < 1) return choice;
    const int i = regs.cx / 8;
    const int j = regs.dx / 8;
    if (j % 2 != 0 || (i != kLeftLetterColumn && i != kRightLetterColumn)) {
      t.console.bell();
      continue;
    }
    const int base = i == kLeftLetterColumn ? 'A' : 'H';
    return std::string(1, static_cast<char>((j - 6) / 2 + base));
  }
}

void run_choice(Trainer& t, const std::string& choice) {
  switch (choice.size() == 1 ? choice[0] : '\0') {
    case 'A': instructions_screen(t); break;
    case 'B': specifications_menu(t); break;
    case 'C': text_oscilloscope(t); break;
    case 'D': text_ohm_meter(t); break;
    case 'E': text_capacitor_checker(t); break;
    case 'F': status_screen(t); break;
    case 'G': adjust_screen(t); break;
    case 'H':
      if (practice_allowed(t)) make_trouble(t);
      break;
    case 'I': replace_menu(t); break;
    case 'J':
      if (exercise_allows(t, RuledEntry::kTotalSelfRepair)) auto_repair_screen(t);
      break;
    case 'K':
      if (exercise_allows(t, RuledEntry::kAllRevealed)) revelations(t);
      break;
    case 'L': bill_then_debrief(t); break;
    case 'M':
      if (exercise_allows(t, RuledEntry::kExperiment)) experiment_menu(t);
      break;
    case '?':
      if (hints_enabled(t)) hint_screen(t);
      break;
    default: break;  // X leaves; anything else only redraws
  }
}

}  // namespace

void text_menu(Trainer& t) {
  drain(t);
  std::string choice;
  t.mouse.active = false;
  t.mouse.regs.bx = 0;
  while (choice != "X") {
    draw_menu(t);
    t.platform.offer_hint_button(hints_enabled(t));
    choice = take_choice(t);
    t.platform.offer_hint_button(false);
    drain(t);
    mouse_hide(t);
    if (choice == "N") choice = "X";
    run_choice(t, choice);
  }
}

}  // namespace vg
