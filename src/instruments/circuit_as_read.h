#pragma once
// The circuit a reading finds. Parts that fail now and then (the fault
// catalogue's intermittent kinds) fail on a share of the student's readings,
// drawn from the part and the number of the reading; drifting parts have
// the value they have moved to by the reading's time since the amplifier
// was switched on. Both come from what the session recorded (the reading's
// number and the clock of its last read), so that a replay of the same
// inputs reads the same. A reading changes nothing in the circuit.
#include <optional>

#include "circuit/circuit.h"

namespace vg {

// One of the student's readings: how many the instrument screens took
// before it, and the time of day it is taken at (seconds since midnight, the
// clock of the last read, as the bill reads it).
struct StudentReading {
  long number = 0;
  double seconds = 0;
};

// The student's reading, or none for the program's own readings (the
// debrief, hints, grading): they see the circuit as it stands, every
// drifting part at its final value, and count for nothing.
using ReadingTurn = std::optional<StudentReading>;
inline constexpr ReadingTurn kNotCounted = std::nullopt;

// The circuit as this reading finds it, solved when `solve` (the
// oscilloscope needs the solution, the meters only the parts); none when it
// finds the circuit as it stands, and the reading takes `c` as it is.
std::optional<Circuit> circuit_as_read(const Circuit& c, ReadingTurn turn, bool solve);

}  // namespace vg
