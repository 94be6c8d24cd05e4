/*
 * Books labour minutes by adding to running sums in the Bill. Meter readings and replacements
 * share extra_minutes, while hints and an exercise's charged entries have sums of their own. One
 * text reading and one graphic replacement, for example, take extra_minutes from 0 to 15.
 */
#include "faults/bill.h"

namespace vg {

namespace {

constexpr float kTextMeterMinutes = 5;
constexpr float kGraphicMeterMinutes = 10;
constexpr float kTextReplaceMinutes = 5;
constexpr float kGraphicReplaceMinutes = 10;

void charge_minutes(Bill& bill, float minutes) { bill.extra_minutes += minutes; }

}  // namespace

void charge_text_meter_use(Bill& bill) { charge_minutes(bill, kTextMeterMinutes); }
void charge_graphic_meter_use(Bill& bill) { charge_minutes(bill, kGraphicMeterMinutes); }
void charge_text_replacement(Bill& bill) { charge_minutes(bill, kTextReplaceMinutes); }
void charge_graphic_replacement(Bill& bill) { charge_minutes(bill, kGraphicReplaceMinutes); }
void charge_hint(Bill& bill) { bill.hint_minutes += kHintMinutes; }

void charge_exercise_entry(Bill& bill, int minutes) {
  bill.entry_minutes += static_cast<float>(minutes);
}

}  // namespace vg
