#include "textui/debrief_screen.h"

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
    case ChargeTag::kBurntByStudent: return "burnt by your own experiment or adjustment";
    case ChargeTag::kGoodReplaced: return "good part, replaced for nothing";
  }
  return "";
}

// "   R2    " : a part's column.
std::string part_column(const std::string& name) {
  std::string column = "   " + name;
  column.resize(9, ' ');
  return column;
}

// `head` followed by the items, each after a blank and all but the last
// with a comma, wrapped at the screen's width onto lines indented by
// `indent` blanks.
void wrapped(std::vector<std::string>& lines, std::string head, const std::vector<std::string>& items,
             size_t indent) {
  std::string line = std::move(head);
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string item = items[i] + (i + 1 < items.size() ? "," : "");
    if (line.size() + 1 + item.size() > kWidth && line.size() > indent) {
      lines.push_back(line);
      line = std::string(indent, ' ') + item;
    } else {
      line += " " + item;
    }
  }
  lines.push_back(line);
}

std::vector<std::string> measurement_names(const std::vector<Measurement>& path) {
  std::vector<std::string> names;
  for (const Measurement& m : path) names.push_back(measurement_name(m));
  return names;
}

std::string shown_by(const std::optional<Measurement>& m) {
  if (!m) return "no reading shows it";
  if (m->kind == Measurement::Kind::kScope) return measurement_name(*m) + " on the oscilloscope";
  return measurement_name(*m);
}

}  // namespace

std::vector<std::string> debrief_lines(const Debrief& d) {
  std::vector<std::string> lines;
  lines.push_back(" Charged parts:");
  for (const ChargedPart& c : d.charged) {
    lines.push_back(part_column(c.entry) + std::string(tag_text(c.tag)));
  }
  if (d.charged.empty()) lines.push_back("   nothing was replaced");

  std::vector<std::string> present;
  for (const PartId& p : d.still_present) present.push_back(part_name(p));
  if (present.empty()) present.push_back("none");
  wrapped(lines, " Faults still present:", present, 3);

  lines.push_back(" First measurement that shows each planted fault, and a short path to it:");
  for (const FaultFinding& f : d.faults) {
    std::string head = part_column(part_name(f.part)) + shown_by(f.first);
    if (f.burnt_by_planting) head += " (burnt by the planting)";
    lines.push_back(head);
    const std::vector<std::string> path = measurement_names(f.path);
    wrapped(lines, std::string(9, ' ') + "path:", path.empty() ? std::vector<std::string>{"-"} : path,
            15);
    if (!f.look_alikes.empty()) {
      std::vector<std::string> others;
      for (const PartId& p : f.look_alikes) others.push_back(part_name(p));
      wrapped(lines, std::string(9, ' ') + "no measurement tells it from", others, 15);
    }
  }
  if (d.faults.empty()) lines.push_back("   no fault was planted");

  const std::string taken = " You took " + std::to_string(d.measurements_taken) +
                            (d.measurements_taken == 1 ? " measurement" : " measurements");
  if (d.path.empty()) {
    lines.push_back(taken + ".");
  } else {
    wrapped(lines, taken + "; the faults could be isolated in " + std::to_string(d.path.size()) + ":",
            measurement_names(d.path), 3);
  }
  return lines;
}

bool debrief_available(const Trainer& t) { return t.session.last_planting.has_value(); }

int measurements_since_planting(const std::vector<Event>& events) {
  int count = 0;
  for (const Event& e : events) {
    const std::string& kind = e["event"].get_ref<const std::string&>();
    if (kind == "planting") count = 0;
    if (kind == "measurement") ++count;
  }
  return count;
}

void bill_then_debrief(Trainer& t) {
  const bool offer = debrief_available(t);
  if (offer) t.platform.show_hint("[D]ebrief");
  const std::string key = bill_of_exchange(t);
  if (offer) t.platform.show_hint("");
  if (offer && (key == "d" || key == "D")) debrief_screen(t);
}

void debrief_screen(Trainer& t) {
  if (!debrief_available(t)) return;
  const Planting& planting = *t.session.last_planting;
  const DebriefInput input{&planting.circuit, planting.planted, planting.burnt, &t.circuit, &t.bill,
                           measurements_since_planting(t.session.events.events())};
  const Circuit powered = powered_design_circuit();
  const Debrief debrief = compute_debrief(input, build_fault_dictionary(powered), powered);
  const std::vector<std::string> lines = debrief_lines(debrief);
  t.session.events.record(debrief_event(lines));
  std::vector<std::string> text{" D E B R I E F", ""};
  text.insert(text.end(), lines.begin(), lines.end());
  show_paged(t, text);
}

}  // namespace vg
