#include "faults/replace.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace vg {

namespace {

// The part number as a printed single-precision number without its blanks.
std::string number_text(float number) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(number));
  return buffer;
}

// A typed part number within 1..count, rounded half to even; 0 when it is none.
int part_number(float number_entry, int count) {
  if (!(number_entry >= 1 && number_entry <= count)) return 0;
  return static_cast<int>(std::nearbyint(number_entry));
}

}  // namespace

void book_replacement(Bill& bill, std::string_view part_letter, float number_entry,
                      bool part_was_good, double part_price) {
  const std::string entry = " " + std::string(part_letter) + number_text(number_entry);
  if (part_was_good) {
    bill.good_parts_cost += part_price;
    bill.good_parts_list += entry;
  } else {
    bill.bad_parts_cost += part_price;
    bill.bad_parts_list += entry;
  }
}

void replace_resistor(Circuit& c, Bill& bill, float number_entry) {
  bill.part_letter = "R";
  const int n = part_number(number_entry, resistor_count);
  if (n == 0) return;
  const bool good = c.resistor_ohms[present_set][n] == c.resistor_ohms[design_set][n];
  book_replacement(bill, "R", number_entry, good, kResistorPrice);
  c.resistor_ohms[present_set][n] = c.resistor_ohms[design_set][n];
}

void replace_capacitor(Circuit& c, Bill& bill, float number_entry) {
  bill.part_letter = "C";
  const int n = part_number(number_entry, capacitor_count);
  if (n == 0) return;
  const bool good =
      c.capacitor_leak_ohms[present_set][n] == c.capacitor_leak_ohms[design_set][n] &&
      c.capacitor_farads[present_set][n] == c.capacitor_farads[design_set][n];
  book_replacement(bill, "C", number_entry, good, kCapacitorPrice);
  c.capacitor_leak_ohms[present_set][n] = c.capacitor_leak_ohms[design_set][n];
  c.capacitor_farads[present_set][n] = c.capacitor_farads[design_set][n];
}

void replace_transistor(Circuit& c, Bill& bill, float number_entry) {
  bill.part_letter = "Q";
  if (number_entry != 1 && number_entry != 2) return;
  const int t = static_cast<int>(number_entry);
  book_replacement(bill, "Q", number_entry, transistor_healthy(c, t), kTransistorPrice);
  c.hfe[present_set][t] = c.hfe[design_set][t];
  c.beta_dc[present_set][t] = c.beta_dc[design_set][t];
  c.hoe[present_set][t] = c.hoe[design_set][t];
  c.hie[present_set][t] = c.hie[design_set][t];
  c.hre[present_set][t] = c.hre[design_set][t];
  c.transistor_ohms[present_set][t][input_side] = c.hie[present_set][t];
  c.transistor_ohms[present_set][t][output_side] = 1.0 / c.hoe[present_set][t];
}

void replace_switch(Circuit& c, Bill& bill) {
  bill.part_letter = "S";
  book_replacement(bill, "S", 1, c.switch_ohms[present_set] == c.switch_ohms[design_set],
                   kSwitchPrice);
  c.switch_ohms[present_set] = c.switch_ohms[design_set];
}

void replace_battery(Circuit& c, Bill& bill) {
  bill.part_letter = "B";
  book_replacement(bill, "B", 1, c.battery_ohms[present_set] == c.battery_ohms[design_set],
                   kBatteryPrice);
  c.battery_ohms[present_set] = c.battery_ohms[design_set];
}

void replace_fuse(Circuit& c, Bill& bill) {
  bill.part_letter = "F";
  book_replacement(bill, "F", 1, c.fuse_ohms[present_set] == c.fuse_ohms[design_set],
                   kFusePrice);
  c.fuse_ohms[present_set] = c.fuse_ohms[design_set];
  c.fuse_amps[present_set] = c.fuse_amps[design_set];
}

void replace_transducer(Circuit& c, Bill& bill) {
  bill.part_letter = "T";
  book_replacement(bill, "T", 1,
                   c.transducer_ohms[present_set] == c.transducer_ohms[design_set],
                   kTransducerPrice);
  c.transducer_ohms[present_set] = c.transducer_ohms[design_set];
}

}  // namespace vg
