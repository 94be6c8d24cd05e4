#pragma once
// Commit-then-fix: in an exercise that asks for it (COMMIT in the code,
// commit-then-fix in a scenario), the student names the fault of each part
// before it is replaced, on one prompt line of this trainer's own, at the
// cursor (the text replacement menu's next line, the graphics screen's
// status row). The named fault and what the part was are recorded; the
// grade and the debrief score the diagnosis apart from the repair. Without
// the option nothing is asked.
#include <string_view>

#include "faults/part_fault.h"
#include "faults/part_ids.h"

namespace vg {

struct Trainer;

inline constexpr std::string_view kDiagnosisPrompt =
    "Its fault: [o]pen [s]horted [v]alue changed [l]eaky [d]ead? ";

// True while an exercise that asks for the diagnosis is under way.
bool diagnosis_asked(const Trainer& t);

// Prints kDiagnosisPrompt at the cursor (one column in at the start of a
// line, as the trainer's prompts stand) and reads keys until the first
// letter of a fault name (either case; any other key rings the bell), then
// prints the name after the prompt and returns it.
FaultName ask_diagnosis(Trainer& t);

// When the diagnosis is asked: asks it and records it with what `part` is
// now. Call it before the part is replaced.
void diagnose_before_replacing(Trainer& t, PartId part);

}  // namespace vg
