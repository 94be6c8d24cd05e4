#include "session/exercise.h"

#include <algorithm>

#include "faults/fault_values.h"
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

namespace {

// The circuit as answer_key leaves it: the code planted on the powered design
// circuit, and the revelation lines once the faults were drawn.
Circuit planted_circuit(const ExerciseCode& code, std::vector<std::string>& planted) {
  Circuit c = powered_design_circuit();
  // plant_exercise step by step, to tell the planted parts from the burnt.
  RandomGenerator random;
  const SettableClock clock;  // never read: the exercise's sequence re-seeds
  random.start_exercise(code.seed);
  random_faults(c, random, clock, code.level);
  planted = bad_part_lines(c);
  simulation_control(c, random, clock);
  return c;
}

}  // namespace

std::vector<AnswerLine> answer_key(const ExerciseCode& code) {
  std::vector<std::string> planted;
  const Circuit c = planted_circuit(code, planted);
  return answer_lines(planted, c);
}

std::vector<AnswerLine> answer_lines(const std::vector<std::string>& planted,
                                     const Circuit& after) {
  std::vector<AnswerLine> key;
  const std::vector<std::string> lines = bad_part_lines(after);
  // bad_part_lines lists the bad parts in the parts' order: one line each.
  size_t next = 0;
  for (int i = 0; i < kPartCount && next < lines.size(); ++i) {
    const PartId part = part_at(i);
    if (!part_bad(after, part)) continue;
    const std::string& line = lines[next++];
    key.push_back({line, std::find(planted.begin(), planted.end(), line) == planted.end(),
                   part_name(part), present_fault_text(after, part)});
  }
  return key;
}

std::string answer_key_text(const ExerciseCode& code) {
  std::vector<std::string> planted;
  const Circuit c = planted_circuit(code, planted);
  std::string text = "Exercise " + exercise_code_text(code) + ", level " +
                     std::to_string(code.level) + ": the revelations after planting\n";
  for (const AnswerLine& line : answer_lines(planted, c)) {
    std::string row = line.revelation;
    row.resize(std::max<size_t>(row.size(), 24), ' ');
    std::string how = line.burnt ? "burnt by the planting" : "planted";
    how.resize(23, ' ');
    text += row + how + line.fault + "\n";
  }
  return text + clearing_text(c);
}

}  // namespace vg
