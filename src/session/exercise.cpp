#include "session/exercise.h"

#include <algorithm>

#include "faults/make_trouble.h"
#include "faults/revelations_bill.h"
#include "faults/stress.h"
#include "instruments/fault_dictionary.h"

namespace vg {

Planting plant_exercise(Circuit& c, RandomGenerator& random, Bill& bill, const Clock& clock,
                        const ExerciseCode& code) {
  random.start_exercise(code.seed);
  return plant_trouble(c, random, bill, clock, code.level);
}

std::vector<AnswerLine> answer_key(const ExerciseCode& code) {
  Circuit c = powered_design_circuit();
  // plant_exercise step by step, to tell the planted parts from the burnt.
  RandomGenerator random;
  const SettableClock clock;  // never read: the exercise's sequence re-seeds
  random.start_exercise(code.seed);
  random_faults(c, random, clock, code.level);
  const std::vector<std::string> planted = bad_part_lines(c);
  simulation_control(c, random, clock);
  return answer_lines(planted, c);
}

std::vector<AnswerLine> answer_lines(const std::vector<std::string>& planted,
                                     const Circuit& after) {
  std::vector<AnswerLine> key;
  for (const std::string& line : bad_part_lines(after)) {
    key.push_back({line, std::find(planted.begin(), planted.end(), line) == planted.end()});
  }
  return key;
}

std::string answer_key_text(const ExerciseCode& code) {
  std::string text = "Exercise " + exercise_code_text(code) + ", level " +
                     std::to_string(code.level) + ": the revelations after planting\n";
  for (const AnswerLine& line : answer_key(code)) {
    std::string row = line.revelation;
    row.resize(std::max<size_t>(row.size(), 24), ' ');
    text += row + (line.burnt ? "burnt by the planting" : "planted") + "\n";
  }
  return text;
}

}  // namespace vg
