/*
 * Works out the closing bill and lists the parts still bad. The labour clock is started with a
 * time of day and a steady reading; later elapsed_labour turns the two into hours and minutes, and
 * labour_cost turns those into dollars. bill_total adds up what the bill holds, so the labour cost
 * has to be stored there first. The bad-part lines come from the circuit alone.
 */
#include "faults/revelations_bill.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "faults/part_ids.h"

namespace vg {

namespace {

// The number the two characters at `pos` begin with; 0 when they are no
// number (a missing or malformed time).
int two_digit_field(std::string_view time, size_t pos) {
  if (time.size() < pos + 2) return 0;
  int value = 0;
  // A failed parse leaves value untouched, so the 0 above stands.
  std::from_chars(time.data() + pos, time.data() + pos + 2, value);
  return value;
}

std::string plain_part_number(int n) { return " " + std::to_string(n) + " "; }

LabourTime time_text_difference(std::string_view start_time, std::string_view now) {
  return {two_digit_field(now, 0) - two_digit_field(start_time, 0),
          two_digit_field(now, 3) - two_digit_field(start_time, 3)};
}

// Hours and minutes can differ in sign, so a sign test needs this sum: 1 hour and -45 minutes is
// 15 minutes, not a negative time.
int total_minutes(LabourTime t) { return t.hours * 60 + t.minutes; }

}  // namespace

LabourTime elapsed_labour(std::string_view start_time, std::string_view now) {
  LabourTime elapsed = time_text_difference(start_time, now);
  // From 23:50 to 00:10 the fields give -23 hours and -40 minutes, -1420 in all; with 24 hours
  // added that is 1 hour and -40 minutes, or 20 minutes.
  if (total_minutes(elapsed) < 0) elapsed.hours += 24;
  return elapsed;
}

LabourTime elapsed_labour(std::string_view start_time, std::string_view now,
                          double steady_seconds) {
  LabourTime elapsed = time_text_difference(start_time, now);
  const int minutes = total_minutes(elapsed);
  if (minutes >= 0) return elapsed;
  // Example: 10:30 to 10:10 with 300 steady seconds gives -20 minutes. Adding a day makes 1420,
  // far from the 5 steady minutes, so the clock was set back and 0 hours 5 minutes are billed.
  const double steady_minutes = std::max(0.0, steady_seconds) / 60;
  if (std::fabs(minutes + 24 * 60 - steady_minutes) <= 60) {  // midnight passed
    elapsed.hours += 24;
    return elapsed;
  }
  // The time of day was set back: the time that really passed.
  const int whole = static_cast<int>(std::min(steady_minutes, 1e6));
  return {whole / 60, whole % 60};
}

LabourTime elapsed_labour(const Bill& bill, const Clock& clock) {
  return elapsed_labour(bill.start_time, time_of_day_text(clock),
                        clock.steady_seconds() - bill.start_steady_seconds);
}

float labour_cost(LabourTime elapsed, float extra_minutes) {
  const int hour_dollars = kLabourDollarsPerHour * elapsed.hours;
  // Negative minutes take their share off the hours: 1 hour and -45 minutes costs 10 - 7.5 = 2.5
  // dollars, the price of 15 minutes.
  return static_cast<float>(hour_dollars) +
         static_cast<float>(elapsed.minutes * kLabourDollarsPerHour) / 60.0f +
         extra_minutes * static_cast<float>(kLabourDollarsPerHour) / 60.0f;
}

float entry_charge_cost(const Bill& bill) {
  return bill.entry_minutes * static_cast<float>(kLabourDollarsPerHour) / 60.0f;
}

float hint_cost(const Bill& bill) {
  return bill.hint_minutes * static_cast<float>(kLabourDollarsPerHour) / 60.0f;
}

float bill_total(const Bill& bill) {
  // Widening the labour first carries the sum in double, so it is rounded to single precision
  // once, at the end.
  return static_cast<float>(static_cast<double>(bill.labour_cost) + bill.bad_parts_cost +
                            bill.good_parts_cost + entry_charge_cost(bill) + hint_cost(bill));
}

void start_labour_clock(Bill& bill, const Clock& clock) {
  // Both readings must be taken together, since elapsed_labour checks one against the other.
  bill.start_time = time_of_day_text(clock);
  bill.start_steady_seconds = clock.steady_seconds();
}

void restart_bill(Bill& bill, const Clock& clock) {
  start_labour_clock(bill, clock);
  bill.good_parts_list.clear();
  bill.bad_parts_list.clear();
  bill.labour_cost = 0;
  bill.bad_parts_cost = 0;
  bill.good_parts_cost = 0;
  bill.extra_minutes = 0;
  bill.entry_minutes = 0;
  bill.hint_minutes = 0;
}

std::vector<std::string> bad_part_lines(const Circuit& c) {
  std::vector<std::string> lines;
  for (int i = 0; i < kPartCount; ++i) {
    const PartId part = part_at(i);
    if (!part_bad(c, part)) continue;
    switch (part.kind) {
      case PartKind::kResistor: lines.push_back("  Bad  R" + plain_part_number(part.number)); break;
      case PartKind::kCapacitor:
        lines.push_back("  Bad  C" + plain_part_number(part.number));
        break;
      case PartKind::kTransistor: lines.push_back("  Bad  Q " + std::to_string(part.number)); break;
      case PartKind::kFuse: lines.push_back("  Bad  Fuse, F 1"); break;
      case PartKind::kBattery: lines.push_back("  Bad  Battery, B 1"); break;
      case PartKind::kSwitch: lines.push_back("  Bad  Switch, S 1"); break;
      case PartKind::kTransducer: lines.push_back("  Bad  Speaker, T 1"); break;
    }
  }
  return lines;
}

}  // namespace vg
