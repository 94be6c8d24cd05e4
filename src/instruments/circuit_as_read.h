#pragma once
// The circuit a reading finds. Parts that fail now and then (the fault
// catalogue's intermittent kinds) fail on a share of the student's readings,
// drawn from the part and the number of the reading, so that a replay of the
// same inputs reads the same.
#include <optional>

#include "circuit/circuit.h"

namespace vg {

// Which of the student's readings this is: how many the instrument screens
// took before it. None for the program's own readings (the debrief, hints,
// grading): they see the circuit as it stands and count for nothing.
using ReadingTurn = std::optional<long>;
inline constexpr ReadingTurn kNotCounted = std::nullopt;

// The circuit with the parts that fail on this turn failed, solved when
// `solve` (the oscilloscope needs the solution, the meters only the parts);
// none when no part fails on it, and the reading takes `c` as it is.
std::optional<Circuit> failed_on_turn(const Circuit& c, ReadingTurn turn, bool solve);

}  // namespace vg
