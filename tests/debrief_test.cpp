// The fault catalogue, the fault dictionary and the debrief computed over it:
// which measurement shows each planted fault, the greedy path that isolates
// it, and what each charged part of the bill was.
#include "session/debrief.h"

#include "session/hint.h"

#include "session/candidates.h"
#include "session/suspects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "circuit_test_helpers.h"
#include "faults/make_trouble.h"
#include "faults/stress.h"
#include "instruments/indicators.h"
#include "instruments/scope_reading.h"

namespace vg {
namespace {

using testing::FixedClock;

const PartId kR2{PartKind::kResistor, 2}, kR4{PartKind::kResistor, 4};
const PartId kC3{PartKind::kCapacitor, 3};
const PartId kF1{PartKind::kFuse, 1}, kT1{PartKind::kTransducer, 1};

std::vector<std::string> names(const std::vector<PartId>& parts) {
  std::vector<std::string> out;
  for (const PartId& p : parts) out.push_back(part_name(p));
  return out;
}

// Goes by part index, so the result is in index order whatever order the faults were planted in; a
// test that takes the first part relies on this.
std::vector<PartId> parts_of(PartSet set) {
  std::vector<PartId> parts;
  for (int i = 0; i < kPartCount; ++i) {
    if (set[i]) parts.push_back(part_at(i));
  }
  return parts;
}

// Built on first use and kept const; a test that needs a changed circuit copies it first.
const Circuit& powered() {
  static const Circuit c = powered_design_circuit();
  return c;
}

// Each fault of the catalogue has to be solved for this, so the dictionary is built once, on first
// use, and then shared by the tests.
const FaultDictionary& dictionary() {
  static const FaultDictionary d = build_fault_dictionary(powered());
  return d;
}

TEST(FaultCatalogue, EveryFaultMakesItsOwnPartAloneBad) {
  const std::vector<CatalogueFault> all = fault_catalogue();
  // 2 transistors, fuse, 10 battery steps, switch, transducer;
  // 8 resistors x (short, open, 8 x m, 8 / m); 8 capacitors x (short, 3 x 8 m).
  EXPECT_EQ(all.size(), 2u + 1 + 10 + 1 + 1 + 8 * 18 + 8 * 25);
  for (const CatalogueFault& fault : all) {
    Circuit c = powered();
    apply_fault(c, fault);
    PartSet expected;
    expected[part_index(fault.part)] = true;
    // Comparing whole sets also catches a fault that spills over to a second part.
    EXPECT_EQ(bad_parts(c), expected) << fault_description(fault);
  }
}

TEST(FaultCatalogue, DamageSizesAreThePlantingOnes) {
  Circuit c = powered();
  apply_fault(c, {kR4, FaultKind::kMultiplied, 11});
  // R4 is 50 by design, and the fault multiplies it by 11.
  EXPECT_EQ(c.resistor_ohms[present_set][4], 550);
  apply_fault(c, {kC3, FaultKind::kLeaky, 20});
  // The reactance 1 / (2 pi f C) at 1000 Hz. The leak is sized as a multiple of it, so a larger
  // capacitor gets a smaller leak resistance for the same fault.
  const double reactance = 1.0 / (c.capacitor_farads[present_set][3] * 1000 * pi * 2.0);
  EXPECT_DOUBLE_EQ(c.capacitor_leak_ohms[present_set][3], 20 * reactance);
  apply_fault(c, {{PartKind::kBattery, 1}, FaultKind::kWeak, 3, 5});
  EXPECT_EQ(c.battery_ohms[present_set], 3001);
  // A weak battery changes in two values: besides the resistance above, the voltage drops by 80 %,
  // from 12 to 2.4.
  EXPECT_DOUBLE_EQ(c.battery_volts[present_set], 12 - 12 * 0.80);
}

TEST(PartIds, BillEntriesNameTheReplacedParts) {
  // Blanks separate the entries, and leading or doubled ones add no empty entry.
  EXPECT_EQ(bill_entries(" R3 C1  Q2"), (std::vector<std::string>{"R3", "C1", "Q2"}));
  EXPECT_EQ(part_of_bill_entry("R2.5"), kR2);  // a typed 2.5 replaces R2
  // A fraction is accepted after a resistor's number and refused after a transistor's.
  EXPECT_EQ(part_of_bill_entry("Q1.5"), std::nullopt);
  EXPECT_EQ(part_of_bill_entry("F1"), kF1);
  // Index, part and name have to convert back and forth without loss, because part sets are kept
  // by index while the bill's lists hold names.
  for (int i = 0; i < kPartCount; ++i) {
    EXPECT_EQ(part_index(part_at(i)), i);
    EXPECT_EQ(part_of_bill_entry(part_name(part_at(i))), part_at(i));
  }
}

TEST(FaultDictionary, WorkingAmplifierAndOneEntryPerFault) {
  const FaultDictionary& d = dictionary();
  EXPECT_EQ(d.entries.size(), fault_catalogue().size());
  EXPECT_EQ(testing::rounded(d.working.vpp[10], 2), 6.29);
  EXPECT_FALSE(d.working.distorted);
  EXPECT_TRUE(d.working.bad.none());
  for (const Measurement& m : all_measurements()) {
    // Class 0 stands for a reading like the working amplifier's, so that amplifier compared with
    // itself must give 0 for each measurement.
    EXPECT_EQ(reading_class(d.working, d.working, m), 0) << measurement_name(m);
  }
}

TEST(FaultDictionary, EntriesAreTheFaultSolvedFromThePoweredDesign) {
  for (const DictionaryEntry& e : dictionary().entries) {
    Circuit c = powered();
    apply_fault(c, e.fault);
    // The fuse check comes before the solution, as in the dictionary. The checks below compare
    // doubles exactly, so a different order of steps or a state left over from another fault would
    // show.
    fuse_check(c);
    simulation(c);
    const Readings direct = take_readings(c);
    for (int node = 1; node <= 11; ++node) {
      ASSERT_EQ(e.readings.dc[node], direct.dc[node]) << fault_description(e.fault);
      ASSERT_EQ(e.readings.vpp[node], direct.vpp[node]) << fault_description(e.fault);
    }
    ASSERT_EQ(e.readings.bad, bad_parts(c));
  }
}

TEST(FaultDictionary, ReadingClassesCompareWithTheWorkingAmplifier) {
  const Readings& w = dictionary().working;
  const Measurement n3{Measurement::Kind::kScope, 3};
  Readings r = w;
  r.dc[3] = w.dc[3] * 1.09;  // within 10 %: as designed
  EXPECT_EQ(reading_class(r, w, n3), 0);
  r.dc[3] = w.dc[3] * 1.11;
  const int dc_high = reading_class(r, w, n3);
  r.dc[3] = w.dc[3] * 0.89;
  const int dc_low = reading_class(r, w, n3);
  // Put back before the next change, so that one property at a time differs from the design.
  r.dc[3] = w.dc[3];
  r.vpp[3] = 0.0005;  // reads 0.000: no waveform
  const int none = reading_class(r, w, n3);
  r.vpp[3] = w.vpp[3];
  r.distorted = true;
  const int distorted = reading_class(r, w, n3);
  // Pairs are compared so that no two kinds of deviation share a class; faults that differ in just
  // these readings could then no longer be told apart.
  const std::vector<int> classes{0, dc_high, dc_low, none, distorted};
  for (size_t i = 0; i < classes.size(); ++i) {
    for (size_t j = i + 1; j < classes.size(); ++j)
      EXPECT_NE(classes[i], classes[j]) << i << " " << j;
  }

  const Measurement r4{Measurement::Kind::kOhmMeter, 4};
  Readings m = w;
  m.resistors[4] = {ResistorState::kValue, 50.004};  // shows 50.00 like the design
  EXPECT_EQ(reading_class(m, w, r4), 0);
  m.resistors[4] = {ResistorState::kValue, 50.01};
  EXPECT_NE(reading_class(m, w, r4), 0);
  m.resistors[4] = {ResistorState::kOpen, open_ohms};
  EXPECT_NE(reading_class(m, w, r4), 0);
}

// A planting of these faults into the powered amplifier, solved under
// protection as planting solves it, and its candidates.
struct Planted {
  Circuit circuit;
  PartSet planted, burnt;
  Candidates candidates;
};

Planted plant(const std::vector<CatalogueFault>& faults) {
  Planted p;
  p.circuit = powered();
  for (const CatalogueFault& f : faults) apply_fault(p.circuit, f);
  // Taken before the solution, because simulation_control can burn further parts. What is bad
  // afterwards and was not planted counts as burnt, and the mask keeps the two sets disjoint.
  p.planted = bad_parts(p.circuit);
  RandomGenerator random;
  simulation_control(p.circuit, random, FixedClock(40000));
  p.burnt = bad_parts(p.circuit) & ~p.planted;
  // The bad parts of both sets go in, but the last argument counts the planted faults alone: an
  // open R2 that blows F1 gives two bad parts and a count of 1.
  p.candidates =
      build_candidates(powered(), p.circuit, p.planted | p.burnt, static_cast<int>(faults.size()));
  return p;
}

Measurement scope(int node) { return {Measurement::Kind::kScope, node}; }
Measurement ohms(int n) { return {Measurement::Kind::kOhmMeter, n}; }
Measurement checker(int n) { return {Measurement::Kind::kCapacitorChecker, n}; }

// One circuit solved here from its values, as the fault dictionary solves.
Circuit solved(Circuit c) {
  // Selects the present values, which is where apply_fault puts its damage. The circuit came in by
  // value, so the caller's copy keeps its own selection.
  c.value_set = present_set;
  fuse_check(c);
  simulation(c);
  return c;
}

// What the text screen's instrument shows for the measurement on a solved
// circuit, through the instrument's own reading function.
std::vector<std::string> screen_lines(const Circuit& c, Measurement m) {
  switch (m.kind) {
    case Measurement::Kind::kScope: {
      ScopeState scope;
      scope.probe_node = m.number;
      return recorded_lines(scope_reading(c, scope, Face::kText, kNotCounted).shown);
    }
    case Measurement::Kind::kOhmMeter:
      return recorded_lines(ohm_meter_reading(c, m.number, Face::kText, kNotCounted).shown);
    case Measurement::Kind::kCapacitorChecker:
      return recorded_lines(capacitor_checker_reading(c, m.number, Face::kText, kNotCounted).shown);
    case Measurement::Kind::kIndicators: return recorded_lines(indicators_reading(c));
  }
  return {};
}

struct KnownSession {
  std::string name;
  std::vector<CatalogueFault> faults;
  std::vector<Measurement> student;  // what a student read, in order
  bool isolates;                     // the student's readings isolate the faults
  std::vector<Measurement> meters;   // the short path's meter readings
  std::string clearest;              // the first planted part's clearest measurement
};

// Resistors come before capacitors because the test compares the meter readings in order, so this
// has to be the order in which the short path takes them.
std::vector<Measurement> every_meter() {
  std::vector<Measurement> all;
  for (int n = 1; n <= resistor_count; ++n) all.push_back(ohms(n));
  for (int n = 1; n <= capacitor_count; ++n) all.push_back(checker(n));
  return all;
}

// The session with the blown fuse is the one whose student never isolates the faults: six readings
// still leave other second parts possible, and the short path there needs the meter on all 8
// resistors and all 8 capacitors.
const std::vector<KnownSession>& known_sessions() {
  static const std::vector<KnownSession> sessions = {
      {"T1 shorted",
       {{kT1, FaultKind::kShorted}},
       {scope(11), scope(3), scope(9), scope(10)},
       true,
       {},
       "n3"},
      {"F1 blown, C5 leaky",
       {{kF1, FaultKind::kBlown}, {{PartKind::kCapacitor, 5}, FaultKind::kVeryLeaky, 20}},
       {scope(10), scope(7), scope(8), checker(5), checker(7), ohms(8)},
       false,
       // Behind a blown fuse nothing reads: any second part could be bad.
       every_meter(),
       "C5 checker"},
      {"R2 open",
       {{kR2, FaultKind::kOpen}},
       {scope(10), scope(2), ohms(1), ohms(2), ohms(3)},
       true,
       {ohms(2)},
       "R2 ohm-meter"},
      {"C3 shorted, R4 open",
       {{kC3, FaultKind::kShorted}, {kR4, FaultKind::kOpen}},
       {scope(10), scope(7), ohms(1), ohms(2), ohms(3), ohms(4), ohms(5), ohms(6), ohms(7), ohms(8),
        checker(1), checker(2), checker(3), checker(4), checker(5), checker(6), checker(7),
        checker(8)},
       true,
       {ohms(4), checker(3)},
       "R4 ohm-meter"},
  };
  return sessions;
}

TEST(Debrief, KnownSessionsScoredAndShortened) {
  const Circuit design = solved(powered());
  for (const KnownSession& k : known_sessions()) {
    SCOPED_TRACE(k.name);
    const Planted p = plant(k.faults);
    const Candidates& c = p.candidates;
    // The planted circuit solved afresh, as the reference for what the instruments show on it;
    // design above is the same for the working amplifier.
    const Circuit here = solved(p.circuit);
    // The student's path: each step starts where the one before ended.
    const ScoredPath scored = score_path(c, k.student);
    EXPECT_EQ(scored.steps[0].before, suspect_count(c, consistent_with(c, {})));
    for (size_t i = 0; i < scored.steps.size(); ++i) {
      // The first i + 1 readings. Counting the suspects from scratch for each such prefix checks
      // the running counts that score_path keeps.
      const std::vector<Measurement> so_far(k.student.begin(),
                                            k.student.begin() + static_cast<long>(i) + 1);
      EXPECT_EQ(scored.steps[i].after, suspect_count(c, consistent_with(c, so_far)));
      if (i > 0) {
        EXPECT_EQ(scored.steps[i].before, scored.steps[i - 1].after);
      }
    }
    EXPECT_EQ(scored.isolated_at.has_value(), k.isolates);
    // The readings up to and including the isolating one, or the whole list if none isolates. With
    // isolated_at 1 this takes two readings; without a value, size - 1 + 1 takes them all.
    const std::vector<Measurement> to_isolation(
        k.student.begin(),
        k.student.begin() + static_cast<long>(scored.isolated_at.value_or(k.student.size() - 1)) +
            1);
    EXPECT_EQ(isolated(c, consistent_with(c, to_isolation)), k.isolates);
    // One reading fewer must not isolate, which shows that isolated_at is the earliest such step.
    // The condition skips step 0, which has no reading before it, and through value_or(0) also the
    // sessions that never isolate.
    if (scored.isolated_at.value_or(0) > 0) {
      EXPECT_FALSE(isolated(c, consistent_with(c, {to_isolation.begin(), to_isolation.end() - 1})));
    }
    // The short path isolates the faults for no more labour than the student.
    const std::vector<Measurement> path = short_path(c, {});
    EXPECT_TRUE(isolated(c, consistent_with(c, path)));
    if (k.isolates) {
      EXPECT_LE(path_minutes(path), path_minutes(to_isolation));
    }
    // The meter readings are compared one by one, while the choice of oscilloscope nodes is left
    // open here and bounded just by the labour checked above.
    std::vector<Measurement> meters;
    std::copy_if(path.begin(), path.end(), std::back_inserter(meters),
                 [](Measurement m) { return m.kind != Measurement::Kind::kScope; });
    EXPECT_EQ(meters, k.meters);
    // The planted part with the lowest index, not the first in the session's list: with C3 shorted
    // and R4 open it is R4.
    const PartId first = parts_of(p.planted).front();
    const std::optional<Measurement> clearest = clearest_measurement(c, first);
    ASSERT_TRUE(clearest.has_value());
    EXPECT_EQ(measurement_name(*clearest), k.clearest);
    for (const Measurement& m : path) {
      const ReadStep step = read_step(c, m);
      EXPECT_EQ(step.working, screen_lines(design, m)) << measurement_name(m);
      EXPECT_EQ(step.here, screen_lines(here, m)) << measurement_name(m);
    }
  }
}

// The clearest measurement of each bad part reads otherwise than the circuit
// would with that part put right (solved here without the fuse check, so a
// fuse put right carries the current), and a meter shows only its own part.
// A shorted speaker behind the fuse the faults blew shows on no reading; the
// leaky C4 beside it shows on its own checker, the fuse on the oscilloscope.
TEST(Debrief, TheClearestMeasurementShowsThatPartsOwnFault) {
  const PartId kC4{PartKind::kCapacitor, 4};
  struct Case {
    std::string name;
    std::vector<CatalogueFault> faults;
    std::vector<std::string> burnt;                        // what the planting must have burnt
    std::vector<std::pair<PartId, std::string>> clearest;  // "" none, "scope" a node
  };
  const std::vector<Case> cases = {
      {"C4 leaky, T1 shorted, F1 blown by them",
       {{kC4, FaultKind::kLeaky, 18}, {kT1, FaultKind::kShorted}},
       {"F1"},
       {{kC4, "C4 checker"}, {kF1, "scope"}, {kT1, ""}}},
      {"R2 open, F1 blown by it",
       {{kR2, FaultKind::kOpen}},
       {"F1"},
       {{kR2, "R2 ohm-meter"}, {kF1, "scope"}}},
      {"C3 shorted, R4 open, F1 blown by them",
       {{kC3, FaultKind::kShorted}, {kR4, FaultKind::kOpen}},
       {"F1"},
       {{kC3, "C3 checker"}, {kR4, "R4 ohm-meter"}, {kF1, "scope"}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const Planted p = plant(k.faults);
    // The expected readings below hold for exactly these burnt parts, so a planting that burns
    // others ends the test here.
    ASSERT_EQ(names(parts_of(p.burnt)), k.burnt);
    const PartSet bad = p.planted | p.burnt;
    for (const auto& [part, expected] : k.clearest) {
      SCOPED_TRACE(part_name(part));
      const std::optional<Measurement> m = clearest_measurement(p.candidates, part);
      if (expected.empty()) {
        // The streamed text is evaluated only when the expectation fails, so an empty optional is
        // not dereferenced on the passing path.
        EXPECT_FALSE(m.has_value()) << measurement_name(*m);
        continue;
      }
      ASSERT_TRUE(m.has_value());
      // For the fuse any node will do, as a blown fuse has no meter of its own among the
      // measurements.
      if (expected == "scope") {
        EXPECT_EQ(m->kind, Measurement::Kind::kScope) << measurement_name(*m);
      } else {
        EXPECT_EQ(measurement_name(*m), expected);
      }
      // The part put right, the others as the planting left them.
      Circuit put_right = powered();
      for (int q = 0; q < kPartCount; ++q) {
        // Starting from the design, the other bad parts are copied in from the planted circuit, so
        // put_right lacks just this one part's damage.
        if (bad[q] && !(part_at(q) == part)) copy_present_part(p.circuit, part_at(q), put_right);
      }
      put_right.value_set = present_set;
      simulation(put_right);
      EXPECT_NE(screen_lines(solved(p.circuit), *m), screen_lines(put_right, *m));
    }
  }
}

TEST(Hint, NamesTheNextMeasurementOfTheShortPathAfterNoneOneAndTwoReadings) {
  for (const KnownSession& k : known_sessions()) {
    SCOPED_TRACE(k.name);
    const Planted p = plant(k.faults);
    const Candidates& c = p.candidates;
    for (size_t taken = 0; taken <= 2; ++taken) {
      SCOPED_TRACE(taken);
      // The sessions hold at least four readings, so a prefix of up to two stays within the list.
      const std::vector<Measurement> read(k.student.begin(),
                                          k.student.begin() + static_cast<long>(taken));
      const Hint hint = next_hint(c, read);
      EXPECT_EQ(hint.suspects, suspect_count(c, consistent_with(c, read)));
      const std::vector<Measurement> path = short_path(c, read);
      // The hint is the first step of a short path computed from the readings so far, and it is
      // absent exactly when that path is empty, that is, when nothing more is worth reading.
      ASSERT_EQ(hint.next.has_value(), !path.empty());
      if (!hint.next) continue;
      EXPECT_EQ(*hint.next, path.front());
      EXPECT_EQ(std::find(read.begin(), read.end(), *hint.next), read.end());  // nothing read again
      EXPECT_EQ(hint.working, screen_lines(solved(powered()), *hint.next));
      std::vector<Measurement> after = read;
      after.push_back(*hint.next);
      // The forecast has to match a recount with the hinted reading added to those already taken.
      EXPECT_EQ(hint.suspects_after, suspect_count(c, consistent_with(c, after)));
      EXPECT_LE(hint.suspects_after, hint.suspects);
    }
    // A student who takes every hint isolates the faults for the short
    // path's labour.
    std::vector<Measurement> followed;
    // Each round asks for a new hint from the readings followed so far. No measurement should be
    // hinted twice, so a list longer than all the measurements would mean a loop without end, and
    // the assertion stops it.
    for (Hint hint = next_hint(c, followed); hint.next; hint = next_hint(c, followed)) {
      followed.push_back(*hint.next);
      ASSERT_LE(followed.size(), all_measurements().size());
    }
    EXPECT_TRUE(isolated(c, consistent_with(c, followed)));
    EXPECT_LE(path_minutes(followed), path_minutes(short_path(c, {})));
  }
}

// The sweep: every candidate of one fault and a sample of the pairs, each
// taken in turn as the planted circuit. The sanitizer and page builds take a
// smaller sample of both.
#if defined(__SANITIZE_ADDRESS__) || defined(__EMSCRIPTEN__)
constexpr size_t kSingles = 40, kPairs = 200;
#else
constexpr size_t kSingles = 100000, kPairs = 2000;
#endif

TEST(Debrief, ShortPathIsolatesEveryFaultForNoMoreLabourThanTheKnownSessions) {
  // Supplies the list of candidates; its own truth and fault limit are replaced for each sample
  // below.
  Planted p = plant({{kT1, FaultKind::kShorted}});
  Candidates& c = p.candidates;
  std::vector<int> singles, pairs;
  // Sorts the candidates' indices by fault count: the conditional picks which of the two lists to
  // extend.
  for (int i = 0; i < static_cast<int>(c.all.size()); ++i)
    (c.all[i].faults == 1 ? singles : pairs).push_back(i);
  // A constant seed draws the same sample on each run with the same standard library, so a failing
  // index can be found again.
  std::mt19937 shuffle(20);
  std::shuffle(singles.begin(), singles.end(), shuffle);
  std::shuffle(pairs.begin(), pairs.end(), shuffle);
  // The minimum keeps resize from growing the list, which would append zeros and so test candidate
  // 0 over and over.
  singles.resize(std::min(singles.size(), kSingles));
  pairs.resize(std::min(pairs.size(), kPairs));
  // Makes sure that the sweep does not pass for want of samples; the smaller builds with 40 and
  // 200 still clear both bounds.
  ASSERT_GT(singles.size(), 30u);
  ASSERT_GT(pairs.size(), 150u);
  for (const std::vector<int>* sample : {&singles, &pairs}) {
    for (int truth : *sample) {
      // These two fields go together: truth picks the candidate whose readings count as the
      // circuit's, and fault_limit has to be that candidate's own number of faults.
      c.truth = truth;
      c.fault_limit = c.all[truth].faults;
      const std::vector<Measurement> path = short_path(c, {});
      ASSERT_TRUE(isolated(c, consistent_with(c, path))) << truth;
      for (const KnownSession& k : known_sessions()) {
        const ScoredPath scored = score_path(c, k.student);
        // The session's readings were chosen for other faults and may not isolate this one; then
        // there is no labour to compare.
        if (!scored.isolated_at) continue;
        const std::vector<Measurement> student(
            k.student.begin(), k.student.begin() + static_cast<long>(*scored.isolated_at) + 1);
        ASSERT_LE(path_minutes(path), path_minutes(student)) << truth << " " << k.name;
      }
    }
  }
}

Event burn_out(std::vector<std::string> parts) {
  return {{"event", "burn-out"}, {"parts", std::move(parts)}};
}

Event fuse_made_good() {
  Event e = experiment_event("F1", nullptr);
  e["choice"] = "good";
  return e;
}

TEST(Debrief, ChargedPartsAreTaggedByWhatTheyWere) {
  Circuit now = powered();
  // Faults still present are looked up in this circuit, not in the planted one: R3 alone deviates
  // here, so the replaced R2 and F1 stay off that list.
  now.resistor_ohms[present_set][3] = 1000;  // an experiment left R3 changed
  Bill bill;
  // R2 planted and found; F1 burnt by the planting; R2 again, burnt while
  // the experiment on R3 was in the circuit; R5 changed by an experiment
  // and replaced; C1 and C2 replaced for nothing.
  bill.bad_parts_list = " R2 F1 R2.5 R5";
  bill.good_parts_list = " C1 C2";
  const std::vector<Event> events = {planting_event(1, true),    replacement_event("R2"),
                                     replacement_event("F1"),    experiment_event("R3", 1000),
                                     burn_out({"R2"}),           replacement_event("R2.5"),
                                     experiment_event("R5", 10), replacement_event("R5"),
                                     replacement_event("C1"),    replacement_event("C2")};
  // An open R2 drives Q1 hard enough to blow the fuse under protection.
  const Planted p = plant({{kR2, FaultKind::kOpen}});
  ASSERT_EQ(names(std::vector<PartId>{kR2}), names(parts_of(p.planted)));
  ASSERT_EQ(names(std::vector<PartId>{kF1}), names(parts_of(p.burnt)));
  // Holds pointers to the locals above, which therefore have to stay alive until compute_debrief
  // returns.
  const DebriefInput in{p.planted, p.burnt, &now, &bill, &p.candidates, {}, nullptr, &events};
  const Debrief d = compute_debrief(in);
  const std::vector<std::pair<std::string, ChargeTag>> expected = {
      {"R2", ChargeTag::kPlantedFound},     {"F1", ChargeTag::kBurntByPlanting},
      {"R2.5", ChargeTag::kBurntByStudent}, {"R5", ChargeTag::kChangedByStudent},
      {"C1", ChargeTag::kGoodReplaced},     {"C2", ChargeTag::kGoodReplaced}};
  ASSERT_EQ(d.charged.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(d.charged[i].entry, expected[i].first);
    EXPECT_EQ(d.charged[i].tag, expected[i].second) << expected[i].first;
  }
  EXPECT_EQ(names(d.still_present), std::vector<std::string>{"R3"});
}

TEST(Debrief, ChargeTagsFollowWhatMadeEachPartBad) {
  const PartSet r2 = PartSet().set(part_index(kR2));
  const PartSet c3 = PartSet().set(part_index(kC3));
  const PartSet f1 = PartSet().set(part_index(kF1));
  struct Case {
    std::string name;
    PartSet planted, burnt;
    std::vector<Event> events;  // after the planting
    std::string bad, good;      // the bill's lists
    std::vector<ChargeTag> tags;
  };
  using T = ChargeTag;
  // In the first case F1 is charged twice. The planting burnt the first one; the second blew while
  // the shorted C3 was still in place, so it is tagged kBurntByFault. Had C3 been replaced before
  // the burn-out, the tag would follow the rule of the amplitude case, where no fault is left to
  // blame.
  const std::vector<Case> cases = {
      {"a fuse refitted before the short behind it blows again",
       c3,
       f1,
       {replacement_event("F1"), burn_out({"F1"}), replacement_event("C3"),
        replacement_event("F1")},
       " F1 C3 F1",
       "",
       {T::kBurntByPlanting, T::kPlantedFound, T::kBurntByFault}},
      {"a fuse made good by an experiment blows again on the short",
       c3,
       f1,
       {fuse_made_good(), burn_out({"F1"}), replacement_event("F1")},
       " F1",
       "",
       {T::kBurntByFault}},
      {"R1 changed by an experiment, then replaced",
       r2,
       {},
       {experiment_event("R1", 4700), replacement_event("R1"), replacement_event("R2")},
       " R1 R2",
       "",
       {T::kChangedByStudent, T::kPlantedFound}},
      {"a burn-out while an experiment's value is in the circuit",
       r2,
       {},
       {replacement_event("R2"), experiment_event("R3", 1), burn_out({"R5", "Q1"}),
        replacement_event("Q1"), replacement_event("R5")},
       " R2 Q1 R5",
       "",
       {T::kPlantedFound, T::kBurntByStudent, T::kBurntByStudent}},
      {"a burn-out after the faults were all replaced: an adjustment did it",
       r2,
       {},
       {replacement_event("R2"), adjustment_event("amplitude", 5.0), burn_out({"T1"}),
        replacement_event("T1")},
       " R2 T1",
       "",
       {T::kPlantedFound, T::kBurntByStudent}},
      {"a part burnt again by the fault the planting burnt",
       r2,
       f1,
       {replacement_event("R2"), burn_out({"R2"}), replacement_event("R2.5"),
        replacement_event("F1")},
       " R2 R2.5 F1",
       " C1",
       {T::kPlantedFound, T::kBurntByFault, T::kBurntByPlanting, T::kGoodReplaced}},
      {"Total Self Repair, then a burn-out of an adjustment",
       r2,
       {},
       {self_repair_event(), adjustment_event("amplitude", 5.0), burn_out({"T1"}),
        replacement_event("T1")},
       " T1",
       "",
       {T::kBurntByStudent}},
      {"the planted part replaced after Total Self Repair, then burnt by an experiment",
       r2,
       f1,
       {self_repair_event(), replacement_event("R2"), experiment_event("R3", 1), burn_out({"R2"}),
        replacement_event("R2.5"), replacement_event("F1")},
       " R2.5",
       " R2 F1",
       {T::kBurntByStudent, T::kGoodReplaced, T::kGoodReplaced}},
      {"a bad part no event accounts for",
       r2,
       {},
       {replacement_event("R2")},
       " R2 R7",
       "",
       {T::kPlantedFound, T::kWentBad}},
  };
  for (const Case& k : cases) {
    // The experiment on R2 lies before the planting and must not count; otherwise the planted R2
    // could pass for a part the student had changed.
    std::vector<Event> events = {experiment_event("R2", 1), planting_event(1, true)};
    events.insert(events.end(), k.events.begin(), k.events.end());
    Bill bill;
    bill.bad_parts_list = k.bad;
    bill.good_parts_list = k.good;
    // The tags come out in the order of the bill, bad list first and then good list, which can
    // differ from the order of the replacements: R2 is replaced before R2.5 in one case, yet R2.5
    // is tagged first.
    const std::vector<ChargedPart> charged = charged_parts(bill, k.planted, k.burnt, events);
    std::vector<ChargeTag> tags;
    for (const ChargedPart& c : charged) tags.push_back(c.tag);
    EXPECT_EQ(tags, k.tags) << k.name;
  }
}

TEST(Debrief, PlantingReportsPlantedAndBurntParts) {
  // Find a planting time whose one fault burns a part in the protected
  // solution, and check the planting's account against the circuit.
  for (double s = 36000; s < 36000 + 600; s += 0.37) {
    // A new circuit, generator and bill for each time, so nothing carries over from the planting
    // before. Steps of 0.37 s over 600 s give 1622 times, starting at 36000 s, which is ten
    // o'clock.
    Circuit c = powered();
    RandomGenerator random;
    Bill bill;
    const Planting p = plant_trouble(c, random, bill, FixedClock(s), 1);
    EXPECT_EQ(p.planted.count(), 1u);
    EXPECT_EQ(p.planted | p.burnt, bad_parts(c));
    EXPECT_TRUE((p.planted & p.burnt).none());
    EXPECT_EQ(bad_parts(p.circuit), bad_parts(c));
    // The first planting that burns a part ends the test; the times before it have passed the same
    // checks with an empty burnt set.
    if (p.burnt.any()) return;
  }
  ADD_FAILURE() << "no planting burnt a part";
}

}  // namespace
}  // namespace vg
