#pragma once
// Exercise codes: what an instructor hands a class. A code names the planting
// (a level, 1 to 4, and a 30-bit seed) and, after it, what the exercise
// allows the student (its options).
//
// The planting is the level, a hyphen and six characters of a 32-character
// alphabet, five bits each: the digits 2 to 9 and the letters without I and
// O (so no 0/O or 1/I mix-up), such as "3-K7QX2M".
//
// The options follow as a second hyphen and items separated by dots, in any
// order, each at most once, such as "3-K7QX2M-J60.KL.HL.HINT.COMMIT.T45":
//
//   J, K, M  followed by what Total Self Repair (J), All Revealed (K) and
//            Experiment (M) do during the exercise:
//              L    locked: the entry answers with one line and does nothing
//              C    charged the default minutes (kDefaultChargedMinutes)
//              N    charged N labour minutes (1 to 999), on a bill line of
//                   their own counted in the total
//            An entry not named is allowed and reported (the grade shows its
//            uses).
//   HL       Make Trouble (H) locked during the exercise; without it, H asks
//            each time whether to start a practice round, whose faults and
//            bill are kept apart from the exercise's.
//   HINT     hints may be asked for.
//   COMMIT   the student names a part's fault before replacing it.
//   TN       a time limit of N minutes (1 to 999) from the planting.
//
// Lower case is read as upper case. A code without options (every code
// written before there were options) means: J, K and M allowed and reported,
// H asks, no hints, no commitment, no time limit. exercise_code_text writes
// the options in the order above, and nothing after the seed when they are
// all as without options, so a code reads back to itself.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vg {

// What a menu entry does during an exercise.
enum class EntryPolicy {
  kAllowed,  // as outside an exercise; each use is reported in the grade
  kCharged,  // as outside an exercise, and `minutes` of labour on a bill line of its own
  kLocked,   // one line saying it is not available in this exercise; nothing else
};

struct EntryRule {
  EntryPolicy policy = EntryPolicy::kAllowed;
  int minutes = 0;  // labour minutes a use costs, when charged
  bool operator==(const EntryRule&) const = default;
};

// The menu entries an exercise can rule, in the order of the code's items.
enum class RuledEntry { kTotalSelfRepair, kAllRevealed, kExperiment };
inline constexpr int kRuledEntries = 3;
// Their letters in the code and in the text menu.
inline constexpr std::array<char, kRuledEntries> kRuledEntryLetters = {'J', 'K', 'M'};
// The minutes of "C": a Total Self Repair is worth an hour, All Revealed half
// an hour (it names every bad part), an Experiment a quarter.
inline constexpr std::array<int, kRuledEntries> kDefaultChargedMinutes = {60, 30, 15};
inline constexpr int kMostChargedMinutes = 999;
inline constexpr int kMostTimeLimitMinutes = 999;

struct ExerciseOptions {
  std::array<EntryRule, kRuledEntries> entries{};  // indexed by RuledEntry
  bool practice_locked = false;                    // HL
  bool hints = false;                              // HINT
  bool commit_then_fix = false;                    // COMMIT
  int time_limit_minutes = 0;                      // TN; 0 = none

  const EntryRule& rule(RuledEntry e) const { return entries[static_cast<int>(e)]; }
  EntryRule& rule(RuledEntry e) { return entries[static_cast<int>(e)]; }
  bool operator==(const ExerciseOptions&) const = default;
};

struct ExerciseCode {
  ExerciseCode() = default;
  ExerciseCode(int level_, uint32_t seed_, ExerciseOptions options_ = {})
      : level(level_), seed(seed_), options(options_) {}

  int level = 1;      // faults to plant, 1 to 4
  uint32_t seed = 0;  // 30 bits
  ExerciseOptions options;
  bool operator==(const ExerciseCode&) const = default;
};

// What a code looks like, for messages.
inline constexpr std::string_view kExerciseCodeForm =
    "a level 1 to 4, a hyphen and six of the letters A to Z (but I and O) and the digits 2 to 9,"
    " such as 3-K7QX2M, then optionally a hyphen and options such as J60.KL.HL.HINT.COMMIT.T45";

std::string exercise_code_text(const ExerciseCode& code);
// The options part alone ("J60.KL"), empty when every option is as without.
std::string exercise_options_text(const ExerciseOptions& options);
// The code of `text`, or nothing when it is not one.
std::optional<ExerciseCode> parse_exercise_code(std::string_view text);

}  // namespace vg
