/*
 * Boils one replayed session down to a row of figures, then lays rows out as an aligned terminal
 * table, as CSV or as loose cells. grade_row walks the events once, counting from the planting,
 * and then reads the bill and the circuit for what stood at the end. It does not run the amplifier
 * itself: that verdict comes in with its input. The outputs share one column list, kColumns, whose
 * functions turn a row into text, so a column added there reaches the table, the CSV and the cell
 * list together.
 */
#include "session/grading.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "circuit/simulation.h"
#include "faults/fault_catalogue.h"
#include "faults/revelations_bill.h"
#include "circuit/initial_computation.h"
#include "instruments/scope_reading.h"
#include "instruments/power_switches.h"
#include "session/exercise.h"
#include "session/scenario_planting.h"
#include "session/session_timeline.h"
#include "session/time_limit.h"

namespace vg {

namespace {

// Splits on any run of white space, so an empty list gives no entries and doubled blanks give no
// empty ones.
std::vector<std::string> list_entries(const std::string& list) {
  std::vector<std::string> entries;
  std::istringstream in(list);
  for (std::string entry; in >> entry;) entries.push_back(entry);
  return entries;
}

bool holds(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

std::string yes_no(bool b) { return b ? "yes" : "no"; }

std::string dollars(double d) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", d);
  return text;
}

std::string code_text(const std::optional<ExerciseCode>& code) {
  return code ? exercise_code_text(*code) : "none";
}

std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : " ") + item;
  return text;
}

// A CSV field: quoted when it holds a comma, a quote or a line end.
std::string csv_field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    // A quote inside a quoted field is doubled: a "b", c is written as "a ""b"", c".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

std::string key_faults_text(const GradeRow& r, const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) {
    // A part without a line in the key is still listed, under its bare part name.
    const auto line = std::find_if(r.key.begin(), r.key.end(),
                                   [&](const AnswerLine& l) { return l.part == part; });
    text += (text.empty() ? "" : "; ") + (line == r.key.end() ? part : line->fault);
  }
  return text;
}

std::string uses_text(const GradeRow& r) {
  std::string text;
  for (int e = 0; e < kRuledEntries; ++e) {
    if (r.uses[e] > 0) {
      text += (text.empty() ? "" : " ") + std::string(1, kRuledEntryLetters[e]) +
              std::to_string(r.uses[e]);
    }
  }
  if (r.practice) text += text.empty() ? "H" : " H";
  return text.empty() ? "-" : text;
}

namespace {

// The functions are plain pointers, so the lambdas in kColumns can capture nothing and must take
// all they show from the row.
struct Column {
  const char* heading;  // in the table
  const char* csv;      // in the CSV's first line
  bool left;            // names and codes to the left, numbers and answers to the right
  std::string (*field)(const GradeRow&);
  bool whole = false;  // the program's own words (the answer key's): never cut in the table
  // Set for a column the table and the CSV show only when some row has
  // something in it.
  bool (*in_use)(const GradeRow&) = nullptr;
};

const Column kColumns[] = {
    {"file", "file", true, [](const GradeRow& r) { return r.file; }},
    {"student", "student", true,
     [](const GradeRow& r) { return r.student.empty() ? std::string("-") : r.student; }},
    {"date", "date", true,
     [](const GradeRow& r) { return r.date.empty() ? std::string("-") : r.date; }},
    {"exercise", "exercise", true, [](const GradeRow& r) { return code_text(r.exercise); }},
    {"code as set", "code_as_set", false,
     [](const GradeRow& r) { return r.code_as_set ? yes_no(*r.code_as_set) : std::string("-"); }},
    {"verified", "verified", false, [](const GradeRow& r) { return yes_no(r.verified); }},
    {"record", "record", true, [](const GradeRow& r) { return r.record; }},
    {"planted", "planted", false, [](const GradeRow& r) { return yes_no(r.planted); }},
    {"finished", "finished", false, [](const GradeRow& r) { return yes_no(r.finished); }},
    {"found", "found", true, [](const GradeRow& r) { return key_faults_text(r, r.found); }, true},
    {"missed", "missed", true, [](const GradeRow& r) { return key_faults_text(r, r.missed); },
     true},
    {"faults present", "faults_present", false,
     [](const GradeRow& r) { return std::to_string(r.faults_present); }},
    {"good parts replaced", "good_parts_replaced", true,
     [](const GradeRow& r) { return joined(r.good_parts_replaced); }},
    {"measurements", "measurements", false,
     [](const GradeRow& r) { return std::to_string(r.measurements); }},
    {"labour minutes", "labour_minutes", false,
     [](const GradeRow& r) { return std::to_string(r.labour_minutes); }},
    {"bill shown", "bill_shown", false,
     [](const GradeRow& r) { return r.bill_shown ? dollars(*r.bill_shown) : std::string("-"); }},
    // Empty when it is the bill shown.
    {"bill at end", "bill_at_end", false,
     [](const GradeRow& r) {
       // Compared as printed text, not as numbers: totals of 41.201 and 41.2 both print 41.20 and
       // leave the cell empty.
       const std::string end = dollars(r.bill_at_end);
       return r.bill_shown && dollars(*r.bill_shown) == end ? std::string() : end;
     }},
    {"minutes taken", "minutes_taken", false,
     [](const GradeRow& r) { return std::to_string(r.minutes_taken); }},
    // The time limit the exercise went over, empty when it ended within it.
    {"over limit", "over_limit", false,
     [](const GradeRow& r) {
       return r.over_time ? std::to_string(r.time_limit_minutes) : std::string();
     },
     false, [](const GradeRow& r) { return r.time_limit_minutes > 0; }},
    {"J K M H", "uses", true, uses_text},
    {"amplifier works", "amplifier_works", false,
     [](const GradeRow& r) { return yes_no(r.amplifier_works); }},
    {"diagnosed right", "diagnosed_right", false,
     [](const GradeRow& r) {
       return r.diagnoses.empty() ? std::string("-")
                                  : std::to_string(count_right(r.diagnoses)) + "/" +
                                        std::to_string(r.diagnoses.size());
     },
     false, [](const GradeRow& r) { return !r.diagnoses.empty(); }},
};

// The columns the table and the CSV show for `rows`.
std::vector<const Column*> shown_columns(const std::vector<GradeRow>& rows) {
  std::vector<const Column*> shown;
  for (const Column& c : kColumns) {
    // With no rows any_of is false, so the columns that depend on use are left out and only the
    // fixed ones remain.
    if (c.in_use == nullptr || std::any_of(rows.begin(), rows.end(), c.in_use)) shown.push_back(&c);
  }
  return shown;
}

// The characters of `text` a terminal shows: one per UTF-8 sequence.
size_t shown_width(const std::string& text) {
  size_t width = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts
  // as one.
  for (const char c : text) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return width;
}

// `text` cut to kMostTableCell characters for the terminal (unless `whole`),
// never inside a UTF-8 sequence: a cell of a transcript's text must not push
// the table apart or carry control codes (C0, DEL and the C1 codes as UTF-8
// are shown as "?").
std::string table_cell(const std::string& text, bool whole) {
  std::vector<std::string> shown;  // one a character
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The 0 past the end keeps a last byte of 0xC2 from being taken for the start of a C1 code.
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (c < ' ' || c == 0x7f || (c == 0xC2 && next >= 0x80 && next <= 0x9F)) {
      shown.push_back("?");
      // The second byte belongs to the control code already shown as "?", so it is stepped over
      // too.
      if (c == 0xC2) ++i;
    } else if ((c & 0xC0) == 0x80 && !shown.empty()) {
      // Continuation bytes join the character before them, so the cut below falls between entries
      // and never inside one.
      shown.back() += static_cast<char>(c);
    } else {
      shown.emplace_back(1, static_cast<char>(c));
    }
  }
  if (!whole && shown.size() > kMostTableCell) {
    // The dots are one entry but three characters wide: a text of 30 keeps its first 21 and ends
    // up 24 wide.
    shown.resize(kMostTableCell - 3);
    shown.push_back("...");
  }
  std::string cell;
  for (const std::string& character : shown) cell += character;
  return cell;
}

}  // namespace

// Works on its own copy, so setting the generator and switching the power on leave the caller's
// circuit as it was.
std::vector<std::string> output_reading(Circuit c) {
  c.generator_hertz = 1000;
  c.generator_volts_set = static_cast<double>(0.15f);
  // Toggled only when not on already, since a toggle of a running generator would switch it off;
  // the same goes for the amplifier below.
  if (c.generator_power != Power::kOn) toggle_generator_power(c);
  // Set after the toggle, so the simulation starts from the set voltage whether or not the toggle
  // ran.
  c.generator_volts = c.generator_volts_set;
  if (c.amplifier_power != Power::kOn) toggle_amplifier_power(c);
  simulation(c);
  ScopeState scope;
  scope.ground_node = 0;
  scope.probe_node = 10;
  return scope_reading(c, scope, Face::kText, kNotCounted).shown.lines;
}

bool amplifier_works(const Circuit& circuit) {
  // Worked out on the first call and kept for the life of the program, so grading many sessions
  // simulates the design circuit once.
  static const std::vector<std::string> kDesign = [] {
    Circuit design;
    load_tables(design);
    initial_computation(design);
    return output_reading(design);
  }();
  // The test for parts that fail now and then comes first; when it is true the answer is settled
  // without a simulation.
  return !fails_now_and_then(circuit) && output_reading(circuit) == kDesign;
}

GradeRow grade_row(const GradeInput& in) {
  GradeRow row;
  row.file = in.file;
  row.exercise = in.exercise;
  // An expected code with none in the transcript gives false, not empty. The comparison takes in
  // the options, so the same level and seed with another time limit is not the code as set.
  if (in.expected) row.code_as_set = in.exercise && *in.exercise == *in.expected;
  row.student = in.student;
  row.date = in.date;
  row.verified = in.verified;
  row.record = in.record;
  row.practice = in.practice_round;
  row.finished = in.end_how == "quit" || in.end_how == "window closed";
  // The bill and the circuit are read without a null test, so the caller must set both and keep
  // them alive during the call.
  const Bill& bill = *in.bill;

  // The events of the exercise: from its planting (without an exercise, all).
  // A scenario that plants its own faults is an exercise without a code.
  const bool own_faults = in.scenario != nullptr && !in.scenario->random;
  const bool exercise = in.exercise.has_value() || own_faults;
  // Without an exercise the counting starts at the first event; with one, events before the
  // planting are passed over.
  bool counting = !exercise;
  for (const Event& e : in.events) {
    const std::string kind = e.value("event", "");
    // A planting event that lacks the "practice" field is read as a practice one and does not
    // start the exercise.
    if (kind == "planting" && !e.value("practice", true)) {
      row.planted = true;
      counting = true;
    }
    if (!counting) continue;
    if (kind == "measurement") ++row.measurements;
    if (kind == "diagnosis") row.diagnoses.push_back(diagnosis_score(e));
    // Each later bill overwrites the one before, so the last one shown stays.
    if (kind == "bill") row.bill_shown = shown_bill_total(e);
    // A locked entry did nothing and is no use of it; an event without a policy still counts as
    // one.
    if (kind == "exercise-entry" && e.value("policy", "") != "locked") {
      const std::string entry = e.value("entry", "");
      for (int i = 0; i < kRuledEntries; ++i) {
        if (entry == std::string(1, kRuledEntryLetters[i])) ++row.uses[i];
      }
    }
  }

  const std::vector<std::string> bad_replaced = list_entries(bill.bad_parts_list);
  if (row.planted) {
    row.key = own_faults ? scenario_answer_key(*in.scenario) : answer_key(*in.exercise);
    // Each line of the key goes to exactly one of the two lists, so found and missed together are
    // the whole key, which grade_score divides by.
    for (const AnswerLine& line : row.key) {
      (holds(bad_replaced, line.part) ? row.found : row.missed).push_back(line.part);
    }
  }
  row.good_parts_replaced = list_entries(bill.good_parts_list);
  // Read from the circuit at the end, not from the key, so it may differ from the number of missed
  // parts.
  row.faults_present = static_cast<int>(bad_part_lines(*in.circuit).size());

  // The labour clock runs from the planting (without an exercise, from the
  // start); a session that never got so far has none.
  if (!bill.start_time.empty() && (row.planted || !exercise)) {
    const LabourTime elapsed = elapsed_labour(bill.start_time, time_of_day_text(in.end_clock));
    row.minutes_taken = elapsed.hours * 60 + elapsed.minutes;
    // The two kinds of added minutes are rounded separately: 85 minutes taken with 10.4 extra and
    // 15.4 charged make 85 + 10 + 15 = 110.
    row.labour_minutes = row.minutes_taken + static_cast<int>(std::lround(bill.extra_minutes)) +
                         static_cast<int>(std::lround(bill.entry_minutes));
    // The total is taken from a copy with the labour cost brought up to the end, as the session's
    // own bill is const. The charged entry minutes are not passed to labour_cost because they have
    // a bill line of their own.
    Bill at_end = bill;
    at_end.labour_cost = labour_cost(elapsed, bill.extra_minutes);
    // Rounded to whole cents.
    row.bill_at_end = std::nearbyint(static_cast<double>(bill_total(at_end)) * 100) / 100;
    // A scenario's options go before those of a code when both are there.
    const ExerciseOptions* rules = in.scenario != nullptr ? &in.scenario->options
                                   : in.exercise          ? &in.exercise->options
                                                          : nullptr;
    if (row.planted && rules != nullptr && rules->time_limit_minutes > 0) {
      row.time_limit_minutes = rules->time_limit_minutes;
      row.over_time = over_time_limit(bill.start_time, in.end_clock, row.time_limit_minutes);
    }
  }
  row.amplifier_works = in.amplifier_works;
  return row;
}

std::string grade_table(const std::vector<GradeRow>& rows) {
  const std::vector<const Column*> columns = shown_columns(rows);
  // Starts with one empty line, which takes the headings; they count towards the column widths
  // like any other cell.
  std::vector<std::vector<std::string>> cells(1);
  for (const Column* c : columns) cells[0].push_back(c->heading);
  for (const GradeRow& r : rows) {
    cells.emplace_back();
    // Cut before the widths are measured, so one long name cannot widen its column past the limit.
    for (const Column* c : columns) cells.back().push_back(table_cell(c->field(r), c->whole));
  }
  std::vector<size_t> width(columns.size(), 0);
  for (const auto& line : cells) {
    for (size_t i = 0; i < line.size(); ++i) width[i] = std::max(width[i], shown_width(line[i]));
  }
  std::string text;
  for (const auto& line : cells) {
    std::string row;
    for (size_t i = 0; i < line.size(); ++i) {
      // The width is the largest in the column, so the subtraction cannot go below zero. Counting
      // characters, not bytes, keeps names with accents in line.
      const std::string pad(width[i] - shown_width(line[i]), ' ');
      row += (i == 0 ? "" : "  ") + (columns[i]->left ? line[i] + pad : pad + line[i]);
    }
    // Drops the padding after the last cell. On a line of blanks only, find_last_not_of gives
    // npos, which plus 1 is 0, so the whole line is erased.
    row.erase(row.find_last_not_of(' ') + 1);
    text += row + "\n";
  }
  return text;
}

std::vector<std::string> grade_headings() {
  std::vector<std::string> headings;
  for (const Column& c : kColumns) headings.push_back(c.heading);
  return headings;
}

// Goes through every column, in use or not, as grade_headings does, so cell i always belongs to
// heading i and to grade_column_left(i).
std::vector<std::string> grade_fields(const GradeRow& row) {
  std::vector<std::string> fields;
  for (const Column& c : kColumns) fields.push_back(c.field(row));
  return fields;
}

// An index past the last column gives false instead of reading beyond the list.
bool grade_column_left(size_t column) {
  return column < std::size(kColumns) && kColumns[column].left;
}

std::string grade_csv(const std::vector<GradeRow>& rows) {
  std::string text;
  auto add = [&](const std::vector<std::string>& fields) {
    for (size_t i = 0; i < fields.size(); ++i) text += (i ? "," : "") + csv_field(fields[i]);
    text += "\r\n";
  };
  // Chosen once for all rows, so each line has the same fields as the heading line, even where
  // only one row needs a column.
  const std::vector<const Column*> columns = shown_columns(rows);
  std::vector<std::string> headings;
  for (const Column* c : columns) headings.push_back(c->csv);
  add(headings);
  for (const GradeRow& r : rows) {
    std::vector<std::string> fields;
    // Taken straight from the column, without table_cell, so texts stay uncut and csv_field alone
    // deals with special characters.
    for (const Column* c : columns) fields.push_back(c->field(r));
    add(fields);
  }
  return text;
}

}  // namespace vg
