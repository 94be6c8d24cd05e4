#pragma once
// Scenario files: an exercise an instructor writes, in TOML.
//
//   title = "An open coupling capacitor"
//   briefing = """
//   The customer says: there is no sound at all, only a faint hum.
//   """
//   seed = 12                # optional, 0 by default: the sequence the draws of
//                            # the protected solution after planting come from
//   [generator]              # optional: the start settings otherwise
//   hertz = 1000.0           # 1 to 50000
//   volts = 0.1              # peak-to-peak, 0.000001 to 2
//   [[fault]]                # one table per fault, each on its own part...
//   part = "C2"
//   kind = "smaller"         # see kScenarioKinds
//   factor = 20              # for the kinds that take one (a whole number 2 to 1000)
//   [[fault]]
//   part = "R4"
//   kind = "changed"         # a new value, held to the experiment screen's limits
//   ohms = 6.25              # (farads = ... for a capacitor)
//   [[fault]]
//   part = "R2"
//   kind = "intermittent-open"   # or "intermittent-shorted": now and then
//   share = 0.3              # of the student's readings, above 0 and at most 1
//   [[fault]]
//   part = "R7"
//   kind = "drifting"        # after each switching on of the amplifier, from
//   final = 30               # its design value (or start = ... ohms) to final
//   minutes = 10             # ohms over these minutes, in a straight line
//   [random]                 # ...or a random planting instead of [[fault]]
//   level = 2                # 1 to 4 faults
//   exclude = ["F1", "B1"]   # parts kept out of the planting and of what it burns
//   [exercise]               # optional: what the student may do (see exercise_code.h)
//   total-self-repair = "locked"   # J: "allowed" (reported), "locked", "charged"
//   all-revealed = 30              #    (the default minutes) or N labour minutes;
//   experiment = "allowed"         #    K and M likewise
//   make-trouble = "locked"        # H: "ask" whether to start a practice round, or "locked"
//   hints = true
//   commit-then-fix = true         # name a part's fault before replacing it
//   time-limit = 45                # minutes from the planting
//
// Every mistake is one line "FILE:LINE:COLUMN: what is wrong, and what is
// allowed", all of them at once, so an instructor fixes a file in one go.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "faults/fault_catalogue.h"
#include "faults/part_ids.h"
#include "session/exercise_code.h"

namespace vg {

struct RandomPlanting {
  int level = 1;
  PartSet excluded;
};

// One fault of a scenario: a kind of the planting catalogue (with its
// factor), or a part changed to a value.
struct ScenarioFault {
  CatalogueFault fault;         // part and kind; m is the factor
  std::optional<double> value;  // ohms or farads, for "changed"
  int line = 0;                 // where the file names it
};

struct Scenario {
  std::string title;
  std::string briefing;
  uint32_t seed = 0;  // 30 bits, as an exercise code's
  std::optional<double> generator_hertz;
  std::optional<double> generator_volts;
  std::vector<ScenarioFault> faults;     // planted in this order
  std::optional<RandomPlanting> random;  // instead of `faults`
  ExerciseOptions options;
  std::string text;  // the file as read, for the transcript
};

struct ScenarioRead {
  std::optional<Scenario> scenario;  // when `errors` is empty
  std::vector<std::string> errors;
};

// Reads a scenario from its text; `file` names it in the messages.
ScenarioRead read_scenario(std::string_view text, std::string_view file);

// What a kind of fault takes beside its part: nothing, a whole `factor`,
// the `share` of readings an intermittent part fails on, or the `final`
// value, `minutes` and optional `start` of a drifting one.
enum class ScenarioTakes { kNothing, kFactor, kShare, kDrift };

// The kinds a scenario's fault may name, with the parts that can have them.
struct ScenarioKind {
  std::string_view name;
  std::optional<FaultKind> kind;  // none for "changed", which sets a value
  std::string_view parts;         // the letters of the parts that can have it, e.g. "RCT"
  ScenarioTakes takes = ScenarioTakes::kNothing;
};
inline constexpr int kLeastScenarioFactor = 2;
inline constexpr int kMostScenarioFactor = 1000;
inline constexpr int kMostDriftMinutes = 999;
extern const std::vector<ScenarioKind> kScenarioKinds;

// The part named "R1" .. "T1", and what a name that is none is told
// ("R9: there are R1 to R8" takes its text after the colon from here).
std::optional<PartId> part_named(std::string_view name);
std::string parts_allowed(std::string_view name);

// Writes a scenario's fault into the present set, on top of its present
// values (a "changed" part as the experiment screen sets it).
void apply_scenario_fault(Circuit& c, const ScenarioFault& fault);

}  // namespace vg
