#pragma once
// What an exercise's options make of Total Self Repair (J, TSR), All
// Revealed (K, ALR), Experiment (M, EXP) and Make Trouble (H, TBL), in both
// interfaces. Outside an exercise (or once a practice round has ended it)
// these answer "go ahead" and show nothing, so every screen is as without.
#include "session/exercise_code.h"

namespace vg {

struct Trainer;

// Whether entry `e` may go ahead: when locked, a screen of one line saying so
// and a wait for a key (false); when charged, its minutes booked on the
// bill's own line. Every use during an exercise is recorded.
bool exercise_allows(Trainer& t, RuledEntry e);

// Whether Make Trouble may plant: when locked in the exercise, a screen of
// one line saying so (false); otherwise a question whether to start a
// practice round, Y or N (false unless Y). A practice round ends the
// exercise as it stands (see plant_trouble).
bool practice_allowed(Trainer& t);

}  // namespace vg
