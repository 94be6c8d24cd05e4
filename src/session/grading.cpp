#include "session/grading.h"

#include <cmath>
#include <cstdio>

#include "circuit/initial_computation.h"
#include "circuit/simulation.h"
#include "faults/revelations_bill.h"
#include "instruments/power_switches.h"
#include "instruments/scope_reading.h"
#include "session/exercise.h"

namespace vg {

namespace {

int count_entries(const std::string& list) {
  int entries = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == ' ' && i + 1 < list.size() && list[i + 1] != ' ') ++entries;
  }
  return entries;
}

// The text oscilloscope's lines at n10 (ground clip on n0) with the
// generator at its start settings and both switched on.
std::vector<std::string> output_reading(Circuit c) {
  c.generator_hertz = 1000;
  c.generator_volts_set = static_cast<double>(0.15f);
  if (c.generator_power != Power::kOn) toggle_generator_power(c);
  c.generator_volts = c.generator_volts_set;
  if (c.amplifier_power != Power::kOn) toggle_amplifier_power(c);
  simulation(c);
  ScopeState scope;
  scope.ground_node = 0;
  scope.probe_node = 10;
  return scope_reading(c, scope, Face::kText, kNotCounted).shown.lines;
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

// A CSV field: quoted when it holds a comma, a quote or a line end.
std::string csv_field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::vector<std::string> row_fields(const GradeRow& r) {
  return {r.file,
          code_text(r.exercise),
          yes_no(r.verified),
          std::to_string(r.faults_planted),
          std::to_string(r.faults_present),
          std::to_string(r.good_parts_replaced),
          std::to_string(r.measurements),
          std::to_string(r.labour_minutes),
          dollars(r.total_bill),
          yes_no(r.amplifier_works)};
}

const std::vector<std::string> kHeadings = {
    "file",     "exercise",     "verified",      "faults planted", "faults present",
    "good parts replaced", "measurements", "labour minutes", "total bill", "amplifier works"};
const std::vector<std::string> kCsvHeadings = {
    "file",         "exercise",       "verified",   "faults_planted", "faults_present",
    "good_parts_replaced", "measurements", "labour_minutes", "total_bill", "amplifier_works"};

}  // namespace

bool amplifier_works(const Circuit& circuit) {
  Circuit design;
  load_tables(design);
  initial_computation(design);
  return output_reading(circuit) == output_reading(design);
}

GradeRow grade_row(std::string file, const std::optional<ExerciseCode>& exercise, bool verified,
                   const Circuit& circuit, const Bill& bill, double end_clock,
                   const std::vector<Event>& events) {
  GradeRow row;
  row.file = std::move(file);
  row.exercise = exercise;
  row.verified = verified;
  row.faults_planted = exercise ? static_cast<int>(answer_key(*exercise).size()) : 0;
  row.faults_present = static_cast<int>(bad_part_lines(circuit).size());
  row.good_parts_replaced = count_entries(bill.good_parts_list);
  for (const Event& e : events) {
    if (e.value("event", "") == "measurement") ++row.measurements;
  }
  const LabourTime elapsed = elapsed_labour(bill.start_time, time_of_day_text(end_clock));
  row.labour_minutes =
      elapsed.hours * 60 + elapsed.minutes + static_cast<int>(std::lround(bill.extra_minutes));
  Bill at_end = bill;
  at_end.labour_cost = labour_cost(elapsed, bill.extra_minutes);
  row.total_bill = std::nearbyint(static_cast<double>(bill_total(at_end)) * 100) / 100;
  row.amplifier_works = amplifier_works(circuit);
  return row;
}

std::string grade_table(const std::vector<GradeRow>& rows) {
  std::vector<std::vector<std::string>> cells = {kHeadings};
  for (const GradeRow& r : rows) cells.push_back(row_fields(r));
  std::vector<size_t> width(kHeadings.size(), 0);
  for (const auto& line : cells) {
    for (size_t i = 0; i < line.size(); ++i) width[i] = std::max(width[i], line[i].size());
  }
  std::string text;
  for (const auto& line : cells) {
    std::string row;
    for (size_t i = 0; i < line.size(); ++i) {
      std::string cell = line[i];
      // Names and codes to the left, numbers and answers to the right.
      const size_t pad = width[i] - cell.size();
      cell = i < 2 ? cell + std::string(pad, ' ') : std::string(pad, ' ') + cell;
      row += (i == 0 ? "" : "  ") + cell;
    }
    text += row + "\n";
  }
  return text;
}

std::string grade_csv(const std::vector<GradeRow>& rows) {
  std::string text;
  auto add = [&](const std::vector<std::string>& fields) {
    for (size_t i = 0; i < fields.size(); ++i) text += (i ? "," : "") + csv_field(fields[i]);
    text += "\r\n";
  };
  add(kCsvHeadings);
  for (const GradeRow& r : rows) add(row_fields(r));
  return text;
}

}  // namespace vg
