// Exercise codes and the planting they fix: the text of a code, the codes
// refused, and the generator's re-seeds from the code's sequence.
#include "session/exercise_code.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/random_generator.h"
#include "circuit/initial_computation.h"
#include "faults/revelations_bill.h"
#include "session/events.h"
#include "session/exercise.h"

namespace vg {
namespace {

// A code is a level digit, a dash and six symbols. Six symbols of 5 bits each carry the 30 seed
// bits, which is why the text is 8 characters long.
TEST(ExerciseCode, TextAndBackForEverySeedBit) {
  for (int level = 1; level <= 4; ++level) {
    // Setting one bit at a time shows up a bit that is lost or lands in the wrong symbol.
    for (int bit = 0; bit < 30; ++bit) {
      const ExerciseCode code{level, 1u << bit};
      const std::string text = exercise_code_text(code);
      ASSERT_EQ(text.size(), 8u);
      EXPECT_EQ(text[0], '0' + level);
      EXPECT_EQ(parse_exercise_code(text), code) << text;
    }
  }
  // The two ends of the seed range: zero gives the lowest symbol six times, 2^30 - 1 the highest.
  EXPECT_EQ(exercise_code_text({3, 0}), "3-222222");
  EXPECT_EQ(exercise_code_text({4, (1u << 30) - 1}), "4-ZZZZZZ");
  EXPECT_EQ(parse_exercise_code("3-k7qx2m"), parse_exercise_code("3-K7QX2M"));
}

TEST(ExerciseCode, WhatIsNoCode) {
  // Wrong lengths, levels outside 1 to 4, a missing or different separator, and the symbols 0, 1,
  // O and I, which the alphabet leaves out. Several of these are exactly 8 characters long, so the
  // length check alone does not refuse them.
  for (const char* text :
       {"", "3", "3-K7QX2", "3-K7QX2MM", "3K7QX2MM", "0-K7QX2M", "5-K7QX2M", "3_K7QX2M", "3-K7QX0M",
        "3-K7QX1M", "3-K7QXOM", "3-K7QXIM", "3-K7QX M", "-3-K7QX2", "3-K7QX2\xc3"}) {
    EXPECT_FALSE(parse_exercise_code(text).has_value()) << text;
  }
}

TEST(ExerciseCode, OptionsReadBackToThemselves) {
  struct Case {
    const char* text;
    const char* written;  // as exercise_code_text writes it back
    ExerciseOptions options;
  };
  ExerciseOptions all;
  all.rule(RuledEntry::kTotalSelfRepair) = {EntryPolicy::kCharged, 60};
  all.rule(RuledEntry::kAllRevealed) = {EntryPolicy::kLocked, 0};
  all.rule(RuledEntry::kExperiment) = {EntryPolicy::kCharged, 999};
  all.practice_locked = all.hints = all.commit_then_fix = true;
  all.time_limit_minutes = 45;
  ExerciseOptions defaults;
  // The C suffix stands for an entry's default minutes and is written back as the number: JC
  // becomes J60, KC K30 and MC M15.
  for (int e = 0; e < kRuledEntries; ++e)
    defaults.entries[e] = {EntryPolicy::kCharged, kDefaultChargedMinutes[e]};
  ExerciseOptions experiment_locked;
  experiment_locked.rule(RuledEntry::kExperiment).policy = EntryPolicy::kLocked;
  ExerciseOptions one_minute;
  one_minute.rule(RuledEntry::kAllRevealed) = {EntryPolicy::kCharged, 1};
  one_minute.time_limit_minutes = 1;
  // Options may come in either case and in another order; the third text has them reversed.
  // Writing puts them in one order: J, K, M, HL, HINT, COMMIT, T.
  const Case cases[] = {
      {"3-K7QX2M", "3-K7QX2M", {}},
      {"3-K7QX2M-ML", "3-K7QX2M-ML", experiment_locked},
      {"3-k7qx2m-t45.commit.hint.hl.m999.kl.j60", "3-K7QX2M-J60.KL.M999.HL.HINT.COMMIT.T45", all},
      {"3-K7QX2M-JC.KC.MC", "3-K7QX2M-J60.K30.M15", defaults},
      {"3-K7QX2M-K1.T1", "3-K7QX2M-K1.T1", one_minute},
  };
  for (const Case& c : cases) {
    const std::optional<ExerciseCode> code = parse_exercise_code(c.text);
    ASSERT_TRUE(code.has_value()) << c.text;
    EXPECT_EQ(code->level, 3);
    // A code built from the seed alone has default options, so it is written without a suffix.
    EXPECT_EQ(exercise_code_text({3, code->seed}), "3-K7QX2M");
    EXPECT_EQ(code->options, c.options) << c.text;
    EXPECT_EQ(exercise_code_text(*code), c.written);
    EXPECT_EQ(parse_exercise_code(c.written), code) << c.written;
  }
}

TEST(ExerciseCode, WhatIsNoOptions) {
  // Refused are empty items around stray dots, missing, zero, zero-padded or four-digit numbers,
  // trailing letters, and a second setting for the same entry, even a different one as in JL.J5.
  for (const char* text :
       {"3-K7QX2M-",       "3-K7QX2M-.",   "3-K7QX2M-JL.",   "3-K7QX2M-.JL",
        "3-K7QX2M-JL..KL", "3-K7QX2M-J",   "3-K7QX2M-J0",    "3-K7QX2M-J060",
        "3-K7QX2M-J1000",  "3-K7QX2M-JX",  "3-K7QX2M-JL.J5", "3-K7QX2M-JL.JL",
        "3-K7QX2M-H",      "3-K7QX2M-H5",  "3-K7QX2M-HL.HL", "3-K7QX2M-HINT.HINT",
        "3-K7QX2M-T",      "3-K7QX2M-T0",  "3-K7QX2M-TL",    "3-K7QX2M-T5.T6",
        "3-K7QX2M-A",      "3-K7QX2M-L5",  "3-K7QX2M JL",    "3-K7QX2M_JL",
        "3-K7QX2M-J-5",    "3-K7QX2M-J 5", "3-K7QX2M-HINTS", "3-K7QX2M-COMMITT"}) {
    EXPECT_FALSE(parse_exercise_code(text).has_value()) << text;
  }
}

Circuit switched_on() {
  Circuit c;
  load_tables(c);
  initial_computation(c);
  return c;
}

TEST(ExerciseCode, PlantingTakesItsTimesFromTheCodeNotTheClock) {
  const ExerciseCode code{4, 0x2A5F3C1u};
  Circuit a = switched_on(), b = switched_on();
  RandomGenerator ra, rb;
  // The states can agree at the end only if starting an exercise discards this value.
  ra.state = 12345;  // whatever the generator went through before
  Bill bill;
  plant_exercise(a, ra, bill, SettableClock(36000), code);
  plant_exercise(b, rb, bill, SettableClock(71234.5), code);
  EXPECT_EQ(bad_part_lines(a), bad_part_lines(b));
  EXPECT_EQ(ra.state, rb.state);
  EXPECT_EQ(ra.exercise_reseeds, rb.exercise_reseeds);
  EXPECT_GE(ra.exercise_reseeds, 4u);  // one per fault, more for stress draws

  // The sequence is the code's: the first re-seed takes its first time.
  RandomGenerator manual;
  manual.reseed(exercise_time(code.seed, 0));
  RandomGenerator from_code;
  from_code.start_exercise(code.seed);
  // While an exercise runs, the clock passed here is ignored in favour of the code's next time.
  from_code.reseed_from(SettableClock(1));
  // A re-seed keeps the low byte of the state and replaces the bits above it, so the low byte
  // still comes from the start state.
  EXPECT_EQ(from_code.state, (kRandomStartState & 0xFFu) | (manual.state & ~0xFFu));

  from_code.end_exercise();
  // Copied after the exercise ends, so both generators hold the same low byte, which the re-seed
  // leaves in place.
  RandomGenerator from_clock = from_code;
  from_code.reseed_from(SettableClock(43210));
  from_clock.reseed(timer_seconds(43210.0));
  EXPECT_EQ(from_code.state, from_clock.state);
}

TEST(ExerciseCode, SequencesLookLikeTimesOfDayAndDifferBetweenCodes) {
  std::set<float> times;
  for (uint32_t seed : {0u, 1u, 2u, 0x3FFFFFFFu}) {
    for (uint32_t i = 0; i < 8; ++i) {
      const float t = exercise_time(seed, i);
      EXPECT_GE(t, 0.0f);
      EXPECT_LT(t, 86400.0f);
      // A time the clock can show: what it shows anywhere in that tick.
      EXPECT_EQ(t, timer_seconds(t + 0.5 * 65536.0 / 1193180.0));
      // A tick is 65536 / 1193180, about 0.055 seconds. Half a tick past t is still inside the
      // same tick, so it must read as t again.
      times.insert(t);
    }
  }
  // Four seeds with eight times each: 32 distinct values mean no repeat within a sequence or
  // between them.
  EXPECT_EQ(times.size(), 32u);
  // Over many codes every kind of part gets planted.
  std::set<char> kinds;
  for (uint32_t seed = 0; seed < 200; ++seed) {
    for (const AnswerLine& line : answer_key({1, seed * 7919u})) {
      kinds.insert(revealed_part_name(line.revelation)[0]);
    }
  }
  EXPECT_EQ(kinds, (std::set<char>{'R', 'C', 'Q', 'F', 'B', 'S', 'T'}));
}

TEST(ExerciseCode, AnswerKeyTellsPlantedFromBurnt) {
  const std::vector<AnswerLine> key = answer_key(*parse_exercise_code("3-K7QX2M"));
  // Level 3 plants three parts here, and the blown fuse makes the fourth line.
  ASSERT_EQ(key.size(), 4u);
  EXPECT_EQ(key[2].revelation, "  Bad  Fuse, F 1");
  EXPECT_TRUE(key[2].burnt);
  EXPECT_FALSE(key[0].burnt);
  EXPECT_EQ(answer_key_text(*parse_exercise_code("3-K7QX2M")),
            "Exercise 3-K7QX2M, level 3: the revelations after planting\n"
            "  Bad  C 4              planted                C4 leaky at 4.34 Ohms\n"
            "  Bad  C 5              planted                C5 shorted\n"
            "  Bad  Fuse, F 1        burnt by the planting  F1 blown\n"
            "  Bad  Speaker, T 1     planted                T1 shorted\n"
            "Replacing a bad part clears its fault.\n");
  EXPECT_EQ(key[0].part, "C4");
  EXPECT_EQ(key[2].fault, "F1 blown");
}

}  // namespace
}  // namespace vg
