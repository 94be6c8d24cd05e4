#pragma once
// What made each part on the bill bad when it was replaced, read from the
// session's events since the last planting.
//
// A part is bad from the planting (planted, or burnt by the planting's
// protected solution), from an experiment that set its values, or from a
// burn-out after the student's changes. A burn-out is the student's doing
// while a part the student set by an experiment is still in the circuit, or
// when no bad part was left to cause it (an adjustment did); otherwise a
// fault still present burnt it (a fuse refitted before the short behind it
// was found blows again). A replacement puts a good part in; Total Self
// Repair makes every part good.
#include <string>
#include <vector>

#include "faults/bill.h"
#include "faults/part_ids.h"
#include "session/events.h"

namespace vg {

enum class ChargeTag {
  kPlantedFound,      // a planted fault, found and replaced
  kBurntByPlanting,   // burnt by the planting's stress, replaced
  kChangedByStudent,  // its values set by the student's experiment, replaced
  kBurntByStudent,    // burnt after the student's experiment or adjustment, replaced
  kBurntByFault,      // burnt by a fault still in the circuit, replaced
  kWentBad,           // bad for a reason the events do not tell, replaced
  kGoodReplaced,      // nothing was wrong with it
};

struct ChargedPart {
  std::string entry;  // as on the bill: "R3", "R2.5"
  ChargeTag tag = ChargeTag::kGoodReplaced;
};

// The bill's bad parts list, then its good one, in bill order, each tagged.
// `events` are the session's (those before the last planting are skipped);
// `planted` and `burnt_by_planting` are that planting's parts.
std::vector<ChargedPart> charged_parts(const Bill& bill, PartSet planted, PartSet burnt_by_planting,
                                       const std::vector<Event>& events);

}  // namespace vg
