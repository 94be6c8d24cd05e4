#pragma once
// What the student is charged for: the labour clock, the extra minutes of
// measurements and replacements, and the parts replaced as bad or good.
#include <string>

namespace vg {

struct Bill {
  std::string start_time;           // "HH:MM:SS" when the labour clock started
  double start_steady_seconds = 0;  // the steady clock then
  std::string good_parts_list;      // " R3 C1": one blank and the part name per entry
  std::string bad_parts_list;
  double good_parts_cost = 0;  // dollars
  double bad_parts_cost = 0;
  float labour_cost = 0;    // dollars
  float extra_minutes = 0;  // labour minutes of measurements and replacements
  // Labour minutes an exercise charges for its charged menu entries (Total
  // Self Repair, All Revealed, Experiment): their own line on the bill.
  float entry_minutes = 0;
  float hint_minutes = 0;  // labour minutes of hints asked for: their own line on the bill
};

// The labour charges: every extra minute on the bill is booked here. A
// measurement with a meter costs minutes because one end of the part must be
// disconnected; a replacement because the part must be taken out.
// One ohm-meter or capacitor-checker reading on the text screen: 5 minutes.
void charge_text_meter_use(Bill& bill);
// The same on the schematic (OHM, CAP): 10 minutes.
void charge_graphic_meter_use(Bill& bill);
// One part chosen in the text replacement menu: 5 minutes.
void charge_text_replacement(Bill& bill);
// One part picked on the schematic under RPC: 10 minutes.
void charge_graphic_replacement(Bill& bill);
// One use of a menu entry an exercise charges: `minutes` as it sets them.
void charge_exercise_entry(Bill& bill, int minutes);
// One hint: kHintMinutes, a technician's advice worth two meter readings.
inline constexpr float kHintMinutes = 10;
void charge_hint(Bill& bill);

}  // namespace vg
