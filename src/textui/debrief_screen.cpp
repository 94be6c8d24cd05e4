/*
 * Turns the account of a hunt into text and shows it a page at a time after the bill. When the
 * bill's wait ends with D, bill_then_debrief calls debrief_screen, which computes the Debrief from
 * the trainer's state, records the suspects, formats the lines, records them too and pages through
 * them. debrief_lines depends on the Debrief alone; the helpers that take the list of lines append
 * to it, so the order of calls is the order on the screen. A planting must exist before
 * trainer_debrief is called.
 */
#include "textui/debrief_screen.h"

#include <algorithm>
#include <string_view>

#include "app/trainer.h"
#include "input/mouse_keys.h"
#include "textui/printer_copy.h"
#include "textui/revelations_bill_screen.h"

namespace vg {

namespace {

constexpr size_t kWidth = 79;
// Rows of one page: the screen above the wait's prompt.
constexpr size_t kPageLines = 22;

// The offer of a printer copy, then the lines a page at a time, each page
// on a cleared screen and closed by a wait.
void show_paged(Trainer& t, const std::vector<std::string>& lines) {
  Console& con = t.console;
  con.cls();
  con.print(kPrinterOffer);
  // The copy object lives until the function returns, so one answer to the offer holds for all the
  // pages.
  PrinterCopy copy(t, asks_for_copy(wait_key_or_button(t)));
  con.cls();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0 && i % kPageLines == 0) {
      wait_key_or_button(t);
      con.cls();
    }
    copy.begin();
    con.print_line(lines[i]);
    copy.end();
  }
  wait_key_or_button(t);
}

std::string_view tag_text(ChargeTag tag) {
  switch (tag) {
    case ChargeTag::kPlantedFound: return "planted fault, found and replaced";
    case ChargeTag::kBurntByPlanting: return "burnt by the planting's stress, replaced";
    case ChargeTag::kChangedByStudent: return "changed by your own experiment, replaced";
    case ChargeTag::kBurntByStudent: return "burnt by your own experiment or adjustment, replaced";
    case ChargeTag::kBurntByFault: return "burnt by a fault still in the circuit, replaced";
    case ChargeTag::kWentBad: return "went bad after the planting, replaced";
    case ChargeTag::kGoodReplaced: return "good part, replaced for nothing";
  }
  return "";
}

// "   R2    " : a part's column.
std::string part_column(const std::string& name) {
  std::string column = "   " + name;
  // Pads short names and cuts long ones: R2 becomes three blanks, R2 and four blanks, while a name
  // of more than six characters would lose its end.
  column.resize(9, ' ');
  return column;
}

// `head` followed by the items, each after a blank and all but the last
// with a comma, wrapped at the screen's width onto lines indented by
// `indent` blanks.
void wrapped(std::vector<std::string>& lines, std::string head,
             const std::vector<std::string>& items, size_t indent) {
  std::string line = std::move(head);
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string item = items[i] + (i + 1 < items.size() ? "," : "");
    // A line of 75 characters still takes R10 as its last item (75 + 1 + 3 = 79), but one of 76 is
    // closed first. The second test keeps a head no longer than the indent from becoming a line of
    // its own. An item is never cut, whatever its length.
    if (line.size() + 1 + item.size() > kWidth && line.size() > indent) {
      lines.push_back(line);
      line = std::string(indent, ' ') + item;
    } else {
      line += " " + item;
    }
  }
  lines.push_back(line);
}

// `label` before the first of an instrument's lines, blanks as wide before
// the others.
void reading_lines(std::vector<std::string>& lines, std::string_view label,
                   const std::vector<std::string>& shown) {
  for (size_t i = 0; i < shown.size(); ++i) {
    lines.push_back((i == 0 ? std::string(label) : std::string(label.size(), ' ')) + shown[i]);
  }
}

// "   n2 on the oscilloscope" and, below, what a working amplifier and this
// circuit read there, as the instrument shows it.
void step_lines(std::vector<std::string>& lines, const std::string& head, const ReadStep& step) {
  lines.push_back(head + measurement_title(step.measurement));
  reading_lines(lines, "         working amplifier: ", step.working);
  reading_lines(lines, "         this circuit:      ", step.here);
}

std::string minutes_text(float minutes) {
  // The cast drops the fraction, so 1.9 gives "1 minute" and 0.5 gives "0 minutes".
  const int m = static_cast<int>(minutes);
  return std::to_string(m) + (m == 1 ? " minute" : " minutes");
}

std::string count_text(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::vector<std::string> debrief_lines(const Debrief& d) {
  std::vector<std::string> lines;
  lines.push_back(" Charged parts:");
  for (const ChargedPart& c : d.charged) {
    lines.push_back(part_column(c.entry) + std::string(tag_text(c.tag)));
  }
  if (d.charged.empty()) lines.push_back("   nothing was replaced");
  if (!d.diagnoses.empty()) {
    lines.push_back(
        " Your diagnoses before replacing: " + std::to_string(count_right(d.diagnoses)) + " of " +
        std::to_string(d.diagnoses.size()) + " right");
    for (const DiagnosisScore& s : d.diagnoses) {
      lines.push_back("   " + s.part + ": replaced, diagnosed " + s.named + ", was " + s.was);
    }
  }

  std::vector<std::string> present;
  for (const PartId& p : d.still_present) present.push_back(part_name(p));
  if (present.empty()) present.push_back("none");
  wrapped(lines, " Faults still present:", present, 3);

  lines.push_back(" The measurement that shows each fault most clearly:");
  for (const FaultFinding& f : d.faults) {
    std::string head = part_column(part_name(f.part));
    if (!f.clearest) {
      lines.push_back(head + "no reading shows it" +
                      (f.burnt_by_planting ? " (burnt by the planting)" : ""));
    } else {
      if (f.burnt_by_planting) {
        lines.push_back(head + "(burnt by the planting)");
        // The part's name went out with the remark, so the measurement follows on its own line
        // behind blanks as wide as the part's column.
        head = std::string(9, ' ');
      }
      step_lines(lines, head, *f.clearest);
    }
    if (!f.note.empty()) lines.push_back(std::string(9, ' ') + std::string(f.note));
  }
  if (d.faults.empty()) lines.push_back("   no fault was planted");

  lines.push_back(" Your measurements, and the suspects left after each:");
  for (const ScoredStep& s : d.student.steps) {
    lines.push_back("   " + measurement_title(s.measurement) + ": " + std::to_string(s.before) +
                    " -> " + count_text(s.after, "suspect", "suspects"));
  }
  if (d.student.steps.empty()) lines.push_back("   none before the circuit was changed");
  // Both this and isolated_at are optional indexes into steps. The test asks whether there is a
  // value, so index 0, the first measurement, counts.
  if (d.student.most_ruled_out) {
    lines.push_back("   Ruled out most: " +
                    measurement_title(d.student.steps[*d.student.most_ruled_out].measurement));
  }
  if (d.student.isolated_at) {
    lines.push_back("   The faults were isolated after " +
                    measurement_title(d.student.steps[*d.student.isolated_at].measurement) + ".");
  }

  lines.push_back(" A short path, " + minutes_text(d.path_minutes) + " of labour:");
  for (const ReadStep& step : d.path) step_lines(lines, "   ", step);
  if (d.path.empty()) lines.push_back("   no measurement is needed");
  if (!d.look_alikes.empty()) {
    std::vector<std::string> others;
    for (const PartId& p : d.look_alikes) others.push_back(part_name(p));
    wrapped(lines, "   No measurement tells the faults from", others, 5);
  }

  const std::string taken =
      " You took " + count_text(d.measurements_taken, "measurement", "measurements");
  // Three endings: no isolating measurement, a path no longer than the short one, or a longer one.
  // With 8 minutes against 10 the second is chosen, with 12 against 10 the third. Without
  // isolated_at the minutes are not compared at all.
  if (!d.student.isolated_at) {
    lines.push_back(taken + (d.changed ? "; a replacement or change found the faults, not them."
                                       : "; they did not isolate the faults."));
  } else if (d.student_minutes <= d.path_minutes) {
    lines.push_back(taken + "; your path to the faults was as short (" +
                    minutes_text(d.student_minutes) + ").");
  } else {
    lines.push_back(taken + "; your path took " + minutes_text(d.student_minutes) +
                    ", the short one " + minutes_text(d.path_minutes) + ".");
  }
  return lines;
}

bool debrief_available(const Trainer& t) { return t.session.last_planting.has_value(); }

void bill_then_debrief(Trainer& t) {
  // Asked once before the bill, so that the hint, its removal and the key test agree.
  const bool offer = debrief_available(t);
  if (offer) t.platform.show_hint("[D]ebrief");
  const std::string key = bill_of_exchange(t);
  if (offer) t.platform.show_hint("");
  if (offer && (key == "d" || key == "D")) debrief_screen(t);
}

Debrief trainer_debrief(Trainer& t) {
  // Dereferenced without a test, so the caller has to check debrief_available first, as
  // debrief_screen does.
  const Planting& planting = *t.session.last_planting;
  // The addresses point into the trainer, so the debrief sees the circuit and the bill as they are
  // now, beside the circuit kept with the planting.
  const DebriefInput input{planting.planted,
                           planting.burnt,
                           &t.circuit,
                           &t.bill,
                           &planting_candidates(t.session),
                           t.session.events.readings(),
                           &planting.circuit,
                           &t.session.events.part_events()};
  return compute_debrief(input);
}

void debrief_screen(Trainer& t) {
  if (!debrief_available(t)) return;
  const Debrief debrief = trainer_debrief(t);
  t.session.events.record(suspects_event(debrief.student));
  const std::vector<std::string> lines = debrief_lines(debrief);
  t.session.events.record(debrief_event(lines));
  // The heading and its empty line are added after the recording, so the event lacks them; they
  // take up two of the first page's 22 rows.
  std::vector<std::string> text{" D E B R I E F", ""};
  text.insert(text.end(), lines.begin(), lines.end());
  show_paged(t, text);
}

}  // namespace vg
