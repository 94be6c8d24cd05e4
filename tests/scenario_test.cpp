// Scenario files: what a good file gives, and the one line an instructor is
// told for each mistake.
#include "session/scenario.h"

#include <gtest/gtest.h>

#include "circuit/circuit.h"
#include "faults/experiment.h"
#include "faults/part_ids.h"
#include "faults/revelations_bill.h"
#include "instruments/fault_dictionary.h"
#include "session/scenario_planting.h"

namespace vg {
namespace {

// Checks what read_scenario makes of a scenario text and what the faults it returns do to a
// circuit. A good text must come back with no errors before its optional scenario is opened; then
// its fields are compared, or its faults go through apply_scenario_fault into a circuit from
// powered_design_circuit. Mistaken texts run through one parameterised test that compares the
// whole list of messages. The last group covers planting: the search for a random code that spares
// excluded parts, the instructor's answer key, and the reset of the bill. The tests share no
// state, so they can run in any order.
TEST(Scenario, AGoodFileGivesItsTitleBriefingGeneratorAndFaultsInOrder) {
  const std::string text =
      "title = \"Weak and crackling\"\n"
      "briefing = \"\"\"\nThe customer says: the sound is weak.\n\"\"\"\n"
      "[generator]\nhertz = 2000\nvolts = 0.5\n"
      "[[fault]]\npart = \"C2\"\nkind = \"smaller\"\nfactor = 20\n"
      "[[fault]]\npart = \"R4\"\nkind = \"changed\"\nohms = 6.25\n"
      "[[fault]]\npart = \"B1\"\nkind = \"weak\"\nstep = 3\nloss = 2.5\n";
  const ScenarioRead read = read_scenario(text, "weak.toml");
  // ASSERT rather than EXPECT, because the next line opens the optional scenario. The call to
  // front() is reached only when the check fails, which is when the list has an entry to show.
  ASSERT_TRUE(read.errors.empty()) << read.errors.front();
  const Scenario& s = *read.scenario;
  EXPECT_EQ(s.title, "Weak and crackling");
  // TOML drops a newline that directly follows the opening quotes and keeps the one before the
  // closing quotes, so the briefing starts at "The" and still ends with a line break.
  EXPECT_EQ(s.briefing, "The customer says: the sound is weak.\n");
  EXPECT_EQ(s.generator_hertz, 2000.0);
  EXPECT_EQ(s.generator_volts, 0.5);
  // The source text is kept whole, byte for byte, beside the values read from it.
  EXPECT_EQ(s.text, text);
  ASSERT_EQ(s.faults.size(), 3u);
  EXPECT_EQ(fault_description(s.faults[0].fault), "C2 capacitance / 20");
  // An exact value such as 'ohms' sits in the ScenarioFault itself, while step and loss, checked
  // below, sit in its inner fault.
  EXPECT_EQ(s.faults[1].value, 6.25);
  EXPECT_EQ(s.faults[2].fault.m, 3);
  // The loss is held as a float. 2.5 has an exact binary form, so an exact comparison holds; a
  // loss such as 2.4 would need the same f suffix to match.
  EXPECT_EQ(s.faults[2].fault.loss, 2.5f);
  // The random planting is an optional and stays empty when the file has no [random] table.
  EXPECT_FALSE(s.random);
}

TEST(Scenario, AnIntermittentFaultKeepsItsShareAndPlantsAPartThatFailsNowAndThen) {
  const ScenarioRead read = read_scenario(
      "title = \"t\"\n[[fault]]\npart = \"R3\"\nkind = \"intermittent-open\"\nshare = 0.3\n"
      "[[fault]]\npart = \"R6\"\nkind = \"intermittent-shorted\"\nshare = 1\n",
      "i.toml");
  ASSERT_TRUE(read.errors.empty()) << read.errors.front();
  const Scenario& s = *read.scenario;
  ASSERT_EQ(s.faults.size(), 2u);
  EXPECT_EQ(s.faults[0].fault.kind, FaultKind::kIntermittentOpen);
  EXPECT_EQ(s.faults[0].fault.share, 0.3);
  EXPECT_EQ(s.faults[1].fault.kind, FaultKind::kIntermittentShorted);
  // The share was written as the integer 1, so a whole number is accepted where a fraction is
  // expected. 1 is also the top of the range, which includes it; 0 is refused among the bad files
  // below.
  EXPECT_EQ(s.faults[1].fault.share, 1.0);
  Circuit c = powered_design_circuit();
  for (const ScenarioFault& f : s.faults) apply_scenario_fault(c, f);
  EXPECT_TRUE(part_fails_now_and_then(c, {PartKind::kResistor, 3}));
  EXPECT_TRUE(part_fails_now_and_then(c, {PartKind::kResistor, 6}));
  // The value a part takes when it fails has its own array, indexed by the resistor's number: [3]
  // is R3. An open fault stores open_ohms there and a shorted one closed_ohms.
  EXPECT_EQ(c.resistor_failing_ohms[3], open_ohms);
  EXPECT_EQ(c.resistor_failing_ohms[6], closed_ohms);
  // The key prints shares as percentages: 0.3 becomes 30 % and 1 becomes 100 %.
  EXPECT_EQ(scenario_answer_key_text(s),
            "Scenario \"t\"\n  planted  R3 open on 30 % of readings\n"
            "  planted  R6 shorted on 100 % of readings\nReplacing a bad part clears its fault.\n");
}

TEST(Scenario, ADriftingFaultKeepsItsValuesAndMinutes) {
  const ScenarioRead read = read_scenario(
      "title = \"t\"\n[[fault]]\npart = \"R6\"\nkind = \"drifting\"\nfinal = 1500\nminutes = 10\n"
      "[[fault]]\npart = \"R2\"\nkind = \"drifting\"\nfinal = 1500\nstart = 1000.5\n"
      "minutes = 1\n",
      "d.toml");
  ASSERT_TRUE(read.errors.empty()) << read.errors.front();
  const Scenario& s = *read.scenario;
  ASSERT_EQ(s.faults.size(), 2u);
  EXPECT_EQ(s.faults[0].fault.kind, FaultKind::kDrifting);
  EXPECT_EQ(s.faults[0].fault.final_ohms, 1500);
  // A start left out of the file is kept as 0. It can't be confused with a written start, since
  // the accepted range begins at 1e-06 ohms.
  EXPECT_EQ(s.faults[0].fault.start_ohms, 0);
  EXPECT_EQ(s.faults[0].fault.minutes, 10);
  EXPECT_EQ(s.faults[1].fault.final_ohms, 1500);
  EXPECT_EQ(s.faults[1].fault.start_ohms, 1000.5);
  EXPECT_EQ(s.faults[1].fault.minutes, 1);
  Circuit c = powered_design_circuit();
  for (const ScenarioFault& f : s.faults) apply_scenario_fault(c, f);
  // Planting turns the missing start into the part's design value, so R6 drifts from its
  // design_set resistance, while R2 keeps the 1000.5 it was given.
  EXPECT_EQ(c.resistor_drift_start_ohms[6], c.resistor_ohms[design_set][6]);
  EXPECT_EQ(c.resistor_drift_start_ohms[2], 1000.5);
  // The file names R6 first, yet the key lists R2 first. Values are rounded to two decimals, so
  // 1000.5 ohms reads 1.00 kilo-Ohms, and a single minute is written without the plural s.
  EXPECT_EQ(scenario_answer_key_text(s),
            "Scenario \"t\"\n"
            "  planted  R2 drifting from 1.00 kilo-Ohms to 1.50 kilo-Ohms over 1 minute\n"
            "  planted  R6 drifting from 2.64 kilo-Ohms to 1.50 kilo-Ohms over 10 minutes\n"
            "Replacing a bad part clears its fault.\n");
}

TEST(Scenario, ExerciseOptionsAreTheCodesOptions) {
  // The [random] table is there because a scenario with neither faults nor a random planting is
  // refused.
  const ScenarioRead read = read_scenario(
      "title = \"t\"\n[random]\nlevel = 1\n[exercise]\ntotal-self-repair = \"locked\"\n"
      "all-revealed = \"charged\"\nexperiment = 20\nmake-trouble = \"locked\"\nhints = true\n"
      "commit-then-fix = true\ntime-limit = 45\n",
      "o.toml");
  ASSERT_TRUE(read.errors.empty()) << read.errors.front();
  // The options come out as one dotted string. A bare "charged" takes 30 minutes, giving K30,
  // while a number sets its own charge, so experiment = 20 gives M20. "locked" gives an L after
  // the command's letter, as in JL and HL.
  EXPECT_EQ(exercise_options_text(read.scenario->options), "JL.K30.M20.HL.HINT.COMMIT.T45");
  const ScenarioRead plain = read_scenario("title = \"t\"\n[random]\nlevel = 1\n", "p.toml");
  // Without an [exercise] table the options equal a default-built ExerciseOptions.
  EXPECT_EQ(plain.scenario->options, ExerciseOptions{});
}

TEST(Scenario, CharactersBeyondAsciiReadBackAsWritten) {
  // Covers three places where such characters may stand: a quoted title, a literal ''' string and
  // a comment.
  const ScenarioRead read = read_scenario(
      "title = \"R4 at 6.25 Ω, 20 °C, µF, é\"\nbriefing = '''Ω\n'''\n# Ω\n[random]\nlevel = 1\n",
      "u.toml");
  ASSERT_TRUE(read.errors.empty()) << read.errors.front();
  EXPECT_EQ(read.scenario->title, "R4 at 6.25 Ω, 20 °C, µF, é");
  EXPECT_EQ(read.scenario->briefing, "Ω\n");
}

TEST(Scenario, ARandomPlantingKeepsItsLevelAndExcludedParts) {
  const ScenarioRead read =
      read_scenario("title = \"x\"\n[random]\nlevel = 3\nexclude = [\"F1\", \"B1\"]\n", "r.toml");
  ASSERT_TRUE(read.errors.empty()) << read.errors.front();
  // Asserted first because the following lines read through this optional.
  ASSERT_TRUE(read.scenario->random);
  EXPECT_EQ(read.scenario->random->level, 3);
  PartSet excluded;
  excluded.set(part_index({PartKind::kFuse, 1}));
  excluded.set(part_index({PartKind::kBattery, 1}));
  // The names in 'exclude' become bits of a PartSet placed by part_index, so their order in the
  // file makes no difference.
  EXPECT_EQ(read.scenario->random->excluded, excluded);
}

// Applying a scenario's faults is the same as setting the parts by hand.
TEST(Scenario, FaultsChangeThePresentSetAsTheCatalogueAndTheExperimentDo) {
  const ScenarioRead read = read_scenario(
      "title = \"t\"\n[[fault]]\npart = \"R4\"\nkind = \"changed\"\nohms = 6.25\n"
      "[[fault]]\npart = \"C5\"\nkind = \"leaky\"\nfactor = 17\n"
      "[[fault]]\npart = \"R2\"\nkind = \"open\"\n",
      "t.toml");
  ASSERT_TRUE(read.errors.empty()) << read.errors.front();
  Circuit from_file = powered_design_circuit();
  for (const ScenarioFault& f : read.scenario->faults) apply_scenario_fault(from_file, f);
  Circuit by_hand = powered_design_circuit();
  // The same three faults made by hand, each by a different route: an exact value through
  // alter_resistor, a catalogue fault with its factor through apply_fault, and an open part by
  // writing open_ohms into the present set.
  alter_resistor(by_hand, 4, 6.25);
  apply_fault(by_hand, {{PartKind::kCapacitor, 5}, FaultKind::kLeaky, 17});
  by_hand.resistor_ohms[present_set][2] = open_ohms;
  // Parts are numbered from 1. One loop serves both arrays because resistors and capacitors both
  // run from 1 to 8.
  for (int n = 1; n <= resistor_count; ++n) {
    EXPECT_EQ(from_file.resistor_ohms[present_set][n], by_hand.resistor_ohms[present_set][n]) << n;
    EXPECT_EQ(from_file.capacitor_leak_ohms[present_set][n],
              by_hand.capacitor_leak_ohms[present_set][n])
        << n;
  }
  // Pins an actual value, since the comparisons above would also hold if neither circuit had
  // changed.
  EXPECT_EQ(from_file.resistor_ohms[present_set][4], 6.25);
}

struct BadFile {
  const char* text;
  // The complete list expected, in file order. A message has the form name:line:column: text, with
  // lines and columns counted from 1.
  std::vector<std::string> messages;
};

// Adds nothing to the gtest base; TEST_P needs a named fixture to carry the parameter.
class BadScenario : public testing::TestWithParam<BadFile> {};

TEST_P(BadScenario, IsRefusedWithOneLineAMistake) {
  const ScenarioRead read = read_scenario(GetParam().text, "lesson.toml");
  // One mistake is enough to withhold the scenario; a partly read one is not handed back.
  EXPECT_FALSE(read.scenario);
  // Compares whole lists, so an extra, missing or reordered message fails too.
  EXPECT_EQ(read.errors, GetParam().messages);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, BadScenario,
    testing::Values(
        BadFile{"title = \"t\"\n[[fault]]\npart = \"R9\"\nkind = \"open\"\n",
                {"lesson.toml:3:8: R9: there are R1 to R8"}},
        BadFile{
            "title = \"t\"\n[[fault]]\npart = \"X1\"\nkind = \"open\"\n",
            {"lesson.toml:3:8: X1: the parts are R1 to R8, C1 to C8, Q1, Q2, F1, B1, S1 and T1"}},
        BadFile{"title = \"t\"\n[[fault]]\npart = \"C3\"\nkind = \"open\"\n",
                {"lesson.toml:4:8: C3 cannot be 'open': its kinds are shorted, leaky, very-leaky, "
                 "smaller, changed"}},
        BadFile{"title = \"t\"\n[[fault]]\npart = \"R3\"\nkind = \"multiplied\"\nfactor = 1001\n",
                {"lesson.toml:5:10: 'factor' is out of range: a whole number 2 to 1000"}},
        BadFile{"title = \"t\"\n[[fault]]\npart = \"R3\"\nkind = \"multiplied\"\n",
                {"lesson.toml:4:8: 'multiplied' needs a 'factor', a whole number 2 to 1000"}},
        BadFile{"title = \"t\"\n[[fault]]\npart = \"R3\"\nkind = \"changed\"\nohms = 2e12\n",
                {"lesson.toml:5:8: 'ohms' is out of range: from 1e-06 to 1e+12 ohms"}},
        BadFile{"title = \"t\"\n[[fault]]\npart = \"R3\"\nkind = \"open\"\ncolour = \"red\"\n",
                {"lesson.toml:5:1: unknown key 'colour' in a [[fault]]: the keys are part, kind, "
                 "factor, share, final, start, minutes, step, loss, ohms, farads"}},
        BadFile{"title = \"t\"\n[[fault]]\npart = \"R3\"\nkind = \"open\"\n"
                "[[fault]]\npart = \"R3\"\nkind = \"shorted\"\n",
                {"lesson.toml:5:1: R3 has a fault already (line 2): one fault a part"}},
        BadFile{"title = \"t\"\n[[fault]]\npart = \"R3\"\nkind = \"intermittent-open\"\n",
                {"lesson.toml:4:8: 'intermittent-open' needs a 'share', above 0 and at most 1 (of "
                 "the student's readings)"}},
        BadFile{"title = \"t\"\n[[fault]]\npart = \"R3\"\nkind = \"intermittent-shorted\"\n"
                "share = 0\n",
                {"lesson.toml:5:9: 'share' is out of range: above 0 and at most 1 (of the "
                 "student's readings)"}},
        BadFile{"title = \"t\"\n[[fault]]\npart = \"R3\"\nkind = \"intermittent-open\"\n"
                "share = 1.5\n",
                {"lesson.toml:5:9: 'share' is out of range: above 0 and at most 1 (of the "
                 "student's readings)"}},
        BadFile{"title = \"t\"\n[[fault]]\npart = \"R3\"\nkind = \"intermittent-open\"\n"
                "share = \"half\"\n",
                {"lesson.toml:5:9: 'share' must be a number, above 0 and at most 1 (of the "
                 "student's readings)"}},
        BadFile{"title = \"t\"\n[[fault]]\npart = \"R3\"\nkind = \"open\"\nshare = 0.5\n",
                {"lesson.toml:5:9: 'share' is taken only by 'intermittent-open' and "
                 "'intermittent-shorted'"}},
        BadFile{"title = \"t\"\n[[fault]]\npart = \"C3\"\nkind = \"intermittent-open\"\n"
                "share = 0.5\n",
                {"lesson.toml:4:8: C3 cannot be 'intermittent-open': its kinds are shorted, leaky, "
                 "very-leaky, smaller, changed"}},
        BadFile{"title = \"t\"\n[[fault]]\npart = \"R7\"\nkind = \"drifting\"\nminutes = 10\n",
                {"lesson.toml:4:8: 'drifting' needs 'final', from 1e-06 to 1e+12 ohms, and "
                 "'minutes', a whole number 1 to 999"}},
        BadFile{"title = \"t\"\n[[fault]]\npart = \"R7\"\nkind = \"drifting\"\nfinal = 0\nminutes "
                "= 10\n",
                {"lesson.toml:5:9: 'final' is out of range: from 1e-06 to 1e+12 ohms"}},
        BadFile{"title = \"t\"\n[[fault]]\npart = \"R7\"\nkind = \"drifting\"\nfinal = 30\nstart = "
                "-1\nminutes = 1000\n",
                {"lesson.toml:6:9: 'start' is out of range: from 1e-06 to 1e+12 ohms",
                 "lesson.toml:7:11: 'minutes' is out of range: a whole number 1 to 999"}},
        BadFile{"title = \"t\"\n[[fault]]\npart = \"R7\"\nkind = \"drifting\"\nfinal = 30\nminutes "
                "= 2.5\n",
                {"lesson.toml:6:11: 'minutes' must be a whole number 1 to 999"}},
        BadFile{"title = \"t\"\n[[fault]]\npart = \"R7\"\nkind = \"open\"\nminutes = 10\n",
                {"lesson.toml:5:11: 'minutes' is taken only by 'drifting'"}},
        BadFile{"title = \"t\"\n[[fault]]\npart = \"C2\"\nkind = \"drifting\"\n",
                {"lesson.toml:4:8: C2 cannot be 'drifting': its kinds are shorted, leaky, "
                 "very-leaky, smaller, changed"}},
        BadFile{"title = \"t\"\n[random]\nlevel = 5\n",
                {"lesson.toml:3:9: 'level' is out of range: a whole number 1 to 4"}},
        BadFile{"title = \"t\"\n",
                {"lesson.toml:1:1: a scenario needs [[fault]] tables or a [random] planting"}},
        BadFile{"title = \"t\"\n[generator]\nhertz = 60000\n[random]\nlevel = 1\n",
                {"lesson.toml:3:9: 'hertz' is out of range: 1 to 50000 hertz"}},
        BadFile{"title = \"t\"\n[[fault]]\npart = \"R3\"\nkind = \"open\"\nfactor = 3\n",
                {"lesson.toml:5:10: 'factor' is not taken by 'open'"}},
        BadFile{"title = \"t\"\n[random]\nlevel = 1\n[exercise]\nexperiment = \"free\"\n"
                "hints = 1\ntime-limit = 0\n",
                {"lesson.toml:5:14: 'experiment' is \"allowed\", \"locked\", \"charged\" or labour "
                 "minutes 1 to 999",
                 "lesson.toml:6:9: 'hints' is true or false",
                 "lesson.toml:7:14: 'time-limit' is out of range: a whole number 1 to 999"}},
        BadFile{"title = 0\"Ʊ\n",
                {"lesson.toml:1:10: Error while parsing decimal integer: expected "
                 "digit, saw '\"'"}},
        BadFile{"title = \"t\"\nϋ = 2\n",
                {"lesson.toml:2:1: Error while parsing root table: expected "
                 "keys, tables, whitespace or comments, saw 'ϋ'"}},
        BadFile{"title = \"t\"\ntitle = \"u\"\n",
                {"lesson.toml:2:9: Error while parsing key-value pair: cannot redefine existing "
                 "string 'title'"}}));

}  // namespace
}  // namespace vg

namespace vg {
namespace {

TEST(ScenarioPlanting, AnExclusionSkipsEverySeedWhosePlantingLeavesAnExcludedPartBad) {
  PartSet excluded;
  excluded.set(part_index({PartKind::kFuse, 1}));
  excluded.set(part_index({PartKind::kBattery, 1}));
  // Counts the searches that had to move on from their starting seed. If it stayed 0, the inner
  // loop would have tested nothing.
  int skipped = 0;
  for (uint32_t seed = 0; seed < 40; seed = seed + 1) {
    const auto code = code_avoiding(2, excluded, seed, 50);
    ASSERT_TRUE(code);
    EXPECT_TRUE((parts_bad_after(*code) & excluded).none());
    // The seeds passed over must each leave an excluded part bad, which shows that none was
    // skipped needlessly. If a search from 5 returned 7, seeds 5 and 6 would be checked here.
    for (uint32_t before = seed; before < code->seed; ++before) {
      EXPECT_TRUE((parts_bad_after({2, before}) & excluded).any()) << before;
    }
    skipped += code->seed != seed;
    // Resume after the seed found: with 7 returned, the loop's increment makes 8 the next start,
    // so no planting is examined twice.
    seed = code->seed;
  }
  EXPECT_GT(skipped, 0);  // some plantings of these seeds do hit F1 or B1
}

TEST(ScenarioPlanting, TheAnswerKeyNamesEachFaultByKindAndValueAndWhatThePlantingBurnt) {
  // Puts the title in front, so a case need only give its tables. It returns a string, and gtest's
  // ASSERT macros work only in functions returning void, hence EXPECT.
  const auto key = [](const std::string& faults) {
    const ScenarioRead read = read_scenario("title = \"Key\"\n" + faults, "k.toml");
    EXPECT_TRUE(read.errors.empty());
    return scenario_answer_key_text(*read.scenario);
  };
  // R4 this low overloads R3, which the planting's protected solution burns.
  EXPECT_EQ(key("[[fault]]\npart = \"R4\"\nkind = \"changed\"\nohms = 30\n"),
            "Scenario \"Key\"\n  planted  R4 lowered to 30.00 Ohms\n"
            "  burnt    R3 open, by the planting\nReplacing a bad part clears its fault.\n");
  // A replaced battery keeps its lowered voltage: the key says what restores it.
  EXPECT_EQ(key("[[fault]]\npart = \"B1\"\nkind = \"weak\"\nstep = 2\n"),
            "Scenario \"Key\"\n"
            "  planted  B1 lowered battery: 2.40 Volts at 2.00 kilo-Ohms internal resistance\n"
            "Replacing a bad part clears its fault.\n"
            "Replacing B1 restores its internal resistance but not its voltage: only an\n"
            "experiment setting B1 to 12.00 Volts (M) or Total Self Repair (J) does; until\n"
            "then the amplifier stays weak.\n");
  // A random scenario has no fixed parts to list, so the key gives the level and exclusions and
  // points to the student's own code.
  EXPECT_EQ(key("[random]\nlevel = 2\nexclude = [\"F1\"]\n"),
            "Scenario \"Key\"\nA random planting of level 2, never leaving bad: F1\n"
            "Each student's code (in the transcript's start line) has its own answer key.\n");
}

TEST(ScenarioPlanting, NoCodeWhenEveryPartIsExcluded) {
  // With every bit set, any bad part at all breaks the exclusion, so the search must end with an
  // empty result rather than a code.
  PartSet all;
  all.set();
  EXPECT_FALSE(code_avoiding(1, all, 7, 20));
}

TEST(ScenarioPlanting, TheScenariosFaultsAreTheBadPartsAndTheBillStartsAfresh) {
  const ScenarioRead read = read_scenario(
      "title = \"t\"\n[[fault]]\npart = \"C2\"\nkind = \"shorted\"\n"
      "[[fault]]\npart = \"R6\"\nkind = \"open\"\n",
      "t.toml");
  ASSERT_TRUE(read.errors.empty());
  Circuit c = powered_design_circuit();
  RandomGenerator random;
  Bill bill;
  // A leftover charge, set so that the check for 0 below proves that planting clears the bill.
  bill.extra_minutes = 30;
  // The clock stands at 3600 seconds, which the bill shows as a start time of 01:00:00.
  const SettableClock clock(3600);
  const Planting p = plant_scenario_faults(c, random, bill, clock, read.scenario->faults, 5);
  PartSet expected;
  expected.set(part_index({PartKind::kCapacitor, 2}));
  expected.set(part_index({PartKind::kResistor, 6}));
  EXPECT_EQ(p.planted, expected);
  // Parts burnt as a consequence are reported apart from those planted; together they must account
  // for exactly the parts the circuit counts as bad.
  EXPECT_EQ(bad_parts(c), p.planted | p.burnt);
  EXPECT_EQ(bill.extra_minutes, 0);
  EXPECT_EQ(bill.start_time, "01:00:00");
}

}  // namespace
}  // namespace vg
