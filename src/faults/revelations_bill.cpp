#include "faults/revelations_bill.h"

#include <charconv>

namespace vg {

namespace {

// The number the two characters at `pos` begin with; 0 when they are no
// number (a missing or malformed time).
int two_digit_field(std::string_view time, size_t pos) {
  if (time.size() < pos + 2) return 0;
  int value = 0;
  std::from_chars(time.data() + pos, time.data() + pos + 2, value);
  return value;
}

std::string plain_part_number(int n) { return " " + std::to_string(n) + " "; }

}  // namespace

LabourTime elapsed_labour(std::string_view start_time, std::string_view now) {
  LabourTime elapsed{two_digit_field(now, 0) - two_digit_field(start_time, 0),
                     two_digit_field(now, 3) - two_digit_field(start_time, 3)};
  if (elapsed.hours * 60 + elapsed.minutes < 0) elapsed.hours += 24;
  return elapsed;
}

float labour_cost(LabourTime elapsed, float extra_minutes) {
  const int hour_dollars = kLabourDollarsPerHour * elapsed.hours;
  return static_cast<float>(hour_dollars) +
         static_cast<float>(elapsed.minutes * kLabourDollarsPerHour) / 60.0f +
         extra_minutes * static_cast<float>(kLabourDollarsPerHour) / 60.0f;
}

float bill_total(const Bill& bill) {
  return static_cast<float>(static_cast<double>(bill.labour_cost) + bill.bad_parts_cost +
                            bill.good_parts_cost);
}

void restart_bill(Bill& bill, const std::string& time_text) {
  bill.start_time = time_text;
  bill.good_parts_list.clear();
  bill.bad_parts_list.clear();
  bill.labour_cost = 0;
  bill.bad_parts_cost = 0;
  bill.good_parts_cost = 0;
  bill.extra_minutes = 0;
}

std::vector<std::string> bad_part_lines(const Circuit& c) {
  std::vector<std::string> lines;
  for (int n = 1; n <= resistor_count; ++n) {
    if (c.resistor_ohms[present_set][n] != c.resistor_ohms[design_set][n]) {
      lines.push_back("  Bad  R" + plain_part_number(n));
    }
  }
  for (int n = 1; n <= capacitor_count; ++n) {
    if (c.capacitor_leak_ohms[present_set][n] != c.capacitor_leak_ohms[design_set][n] ||
        c.capacitor_farads[present_set][n] != c.capacitor_farads[design_set][n]) {
      lines.push_back("  Bad  C" + plain_part_number(n));
    }
  }
  if (!transistor_healthy(c, 1)) lines.push_back("  Bad  Q 1");
  if (!transistor_healthy(c, 2)) lines.push_back("  Bad  Q 2");
  if (c.fuse_ohms[present_set] == open_ohms) lines.push_back("  Bad  Fuse, F 1");
  if (c.battery_ohms[present_set] != c.battery_ohms[design_set]) {
    lines.push_back("  Bad  Battery, B 1");
  }
  if (c.switch_ohms[present_set] != c.switch_ohms[design_set]) {
    lines.push_back("  Bad  Switch, S 1");
  }
  if (c.transducer_ohms[present_set] != c.transducer_ohms[design_set]) {
    lines.push_back("  Bad  Speaker, T 1");
  }
  return lines;
}

}  // namespace vg
