#pragma once
// Hints, when the session allows them (--hints, or an exercise that does):
// `?` at the text menu and on the graphics screen shows one page, with the
// information screens' printer offer, naming the next measurement of the
// short path from what has been read since the planting. Each hint is
// charged kHintMinutes of labour on the bill's "Hints" line and recorded.
// Without hints, `?` does what any key that is no command does.
#include <string>
#include <vector>

#include "session/hint.h"

namespace vg {

struct Trainer;

bool hints_enabled(const Trainer& t);

// The page's lines after its heading; `changed`: the circuit was changed
// after the planting, so later readings were not counted.
std::vector<std::string> hint_lines(const Hint& hint, bool changed);

// The hint page; before any planting it says there is nothing to hunt and
// charges nothing.
void hint_screen(Trainer& t);

}  // namespace vg
