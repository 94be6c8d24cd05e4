#pragma once
// Planting an exercise, and its answer key.
//
// An exercise is planted once, when the amplifier is switched on for the
// first time: the faults of its level as Make Trouble plants them, the
// protected solution that may burn further parts, and a fresh bill, with
// every re-seed of the generator taken from the code's sequence (and so also
// the stress draws of the student's own changes afterwards). A Make Trouble
// later in the session goes back to the clock: free practice.
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/random_generator.h"
#include "circuit/circuit.h"
#include "faults/bill.h"
#include "faults/make_trouble.h"
#include "session/exercise_code.h"

namespace vg {

Planting plant_exercise(Circuit& c, RandomGenerator& random, Bill& bill, const Clock& clock,
                        const ExerciseCode& code);

// One line of the answer key: a revelation line as the revelations screen
// shows it, and whether the planting burnt it (rather than planted it).
struct AnswerLine {
  std::string revelation;  // "  Bad  R 3 "
  bool burnt = false;
  std::string part;   // "R3"
  std::string fault;  // its kind and value: "R3 open" (present_fault_text)
};

// The revelation lines of `after` (a planting's circuit after its protected
// solution), each marked burnt when it was not among `planted`, the lines
// once the faults were drawn.
std::vector<AnswerLine> answer_lines(const std::vector<std::string>& planted, const Circuit& after);

// What the revelations screen lists right after the exercise is planted on
// the amplifier as the student first switches it on (generator and
// amplifier on, the generator at its start settings).
std::vector<AnswerLine> answer_key(const ExerciseCode& code);

// The answer key as printed by --answer-key: each revelation line, planted
// or burnt, with its fault's kind and value, then what clears them.
std::string answer_key_text(const ExerciseCode& code);

}  // namespace vg
