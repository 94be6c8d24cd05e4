/*
 * Swaps a part for a new one and books it on the bill. The per-kind routines fix the part kind and
 * hand over to replace_numbered, which resolves the typed number, judges the part, books it
 * through book_replacement and then copies the design values in. Circuit and bill are changed in
 * place, and the returned record tells what was booked.
 */
#include "faults/replace.h"

#include <cstdio>

namespace vg {

namespace {

// The part number as a printed single-precision number without its blanks.
std::string number_text(float number) {
  char buffer[32];
  // Seven significant digits without trailing zeros: 3 prints as "3" and 2.5 as "2.5".
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(number));
  return buffer;
}

double part_price(PartKind kind) {
  switch (kind) {
    case PartKind::kResistor: return kResistorPrice;
    case PartKind::kCapacitor: return kCapacitorPrice;
    case PartKind::kTransistor: return kTransistorPrice;
    case PartKind::kFuse: return kFusePrice;
    case PartKind::kBattery: return kBatteryPrice;
    case PartKind::kSwitch: return kSwitchPrice;
    case PartKind::kTransducer: return kTransducerPrice;
  }
  return 0;
}

// Books the part the typed number names, as bad or good by part_bad, and
// restores its design values; books nothing when the number names none.
Replacement replace_numbered(Circuit& c, Bill& bill, PartKind kind, float number_entry) {
  Replacement done{part_letter(kind), number_entry, ""};
  const std::optional<PartId> part = numbered_part(kind, number_entry);
  if (!part) return done;
  // The verdict has to be taken before the restore: once the design values are in, a bad part
  // would compare as good and land in the wrong list.
  done.entry =
      book_replacement(bill, done.part_letter, number_entry, !part_bad(c, *part), part_price(kind));
  restore_design_part(c, *part);
  return done;
}

}  // namespace

std::string book_replacement(Bill& bill, std::string_view part_letter, float number_entry,
                             bool part_was_good, double part_price) {
  // The returned entry has no leading blank; the blank added below separates the entries in the
  // list.
  const std::string entry = std::string(part_letter) + number_text(number_entry);
  if (part_was_good) {
    bill.good_parts_cost += part_price;
    bill.good_parts_list += " " + entry;
  } else {
    bill.bad_parts_cost += part_price;
    bill.bad_parts_list += " " + entry;
  }
  return entry;
}

Replacement replace_resistor(Circuit& c, Bill& bill, float number_entry) {
  return replace_numbered(c, bill, PartKind::kResistor, number_entry);
}

Replacement replace_capacitor(Circuit& c, Bill& bill, float number_entry) {
  return replace_numbered(c, bill, PartKind::kCapacitor, number_entry);
}

Replacement replace_transistor(Circuit& c, Bill& bill, float number_entry) {
  return replace_numbered(c, bill, PartKind::kTransistor, number_entry);
}

Replacement replace_switch(Circuit& c, Bill& bill) {
  // For a single part the 1 only feeds the record and the entry text ("S1"), as numbered_part
  // ignores the number.
  return replace_numbered(c, bill, PartKind::kSwitch, 1);
}

Replacement replace_battery(Circuit& c, Bill& bill) {
  return replace_numbered(c, bill, PartKind::kBattery, 1);
}

Replacement replace_fuse(Circuit& c, Bill& bill) {
  return replace_numbered(c, bill, PartKind::kFuse, 1);
}

Replacement replace_transducer(Circuit& c, Bill& bill) {
  return replace_numbered(c, bill, PartKind::kTransducer, 1);
}

}  // namespace vg
