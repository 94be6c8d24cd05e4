// The fault catalogue, the fault dictionary and the debrief computed over it:
// which measurement shows each planted fault, the greedy path that isolates
// it, and what each charged part of the bill was.
#include "session/debrief.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "circuit_test_helpers.h"
#include "faults/make_trouble.h"
#include "faults/stress.h"

namespace vg {
namespace {

using testing::FixedClock;

const PartId kR2{PartKind::kResistor, 2}, kR4{PartKind::kResistor, 4};
const PartId kC3{PartKind::kCapacitor, 3}, kQ2{PartKind::kTransistor, 2};
const PartId kF1{PartKind::kFuse, 1}, kT1{PartKind::kTransducer, 1};

std::vector<std::string> names(const std::vector<Measurement>& path) {
  std::vector<std::string> out;
  for (const Measurement& m : path) out.push_back(measurement_name(m));
  return out;
}

std::vector<std::string> names(const std::vector<PartId>& parts) {
  std::vector<std::string> out;
  for (const PartId& p : parts) out.push_back(part_name(p));
  return out;
}

const Circuit& powered() {
  static const Circuit c = powered_design_circuit();
  return c;
}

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
    EXPECT_EQ(bad_parts(c), expected) << fault_description(fault);
  }
}

TEST(FaultCatalogue, DamageSizesAreThePlantingOnes) {
  Circuit c = powered();
  apply_fault(c, {kR4, FaultKind::kMultiplied, 11});
  EXPECT_EQ(c.resistor_ohms[present_set][4], 550);
  apply_fault(c, {kC3, FaultKind::kLeaky, 20});
  const double reactance = 1.0 / (c.capacitor_farads[present_set][3] * 1000 * pi * 2.0);
  EXPECT_DOUBLE_EQ(c.capacitor_leak_ohms[present_set][3], 20 * reactance);
  apply_fault(c, {{PartKind::kBattery, 1}, FaultKind::kWeak, 3, 5});
  EXPECT_EQ(c.battery_ohms[present_set], 3001);
  EXPECT_DOUBLE_EQ(c.battery_volts[present_set], 12 - 12 * 0.80);
}

TEST(PartIds, BillEntriesNameTheReplacedParts) {
  EXPECT_EQ(bill_entries(" R3 C1  Q2"), (std::vector<std::string>{"R3", "C1", "Q2"}));
  EXPECT_EQ(part_of_bill_entry("R2.5"), kR2);  // a typed 2.5 replaces R2
  EXPECT_EQ(part_of_bill_entry("Q1.5"), std::nullopt);
  EXPECT_EQ(part_of_bill_entry("F1"), kF1);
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
    EXPECT_EQ(reading_class(d.working, d.working, m), 0) << measurement_name(m);
  }
}

TEST(FaultDictionary, EntriesAreTheFaultSolvedFromThePoweredDesign) {
  for (const DictionaryEntry& e : dictionary().entries) {
    Circuit c = powered();
    apply_fault(c, e.fault);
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
  r.dc[3] = w.dc[3];
  r.vpp[3] = 0.0005;  // reads 0.000: no waveform
  const int none = reading_class(r, w, n3);
  r.vpp[3] = w.vpp[3];
  r.distorted = true;
  const int distorted = reading_class(r, w, n3);
  const std::vector<int> classes{0, dc_high, dc_low, none, distorted};
  for (size_t i = 0; i < classes.size(); ++i) {
    for (size_t j = i + 1; j < classes.size(); ++j) EXPECT_NE(classes[i], classes[j]) << i << " " << j;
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
// protection as planting solves it, then a debrief with nothing replaced.
struct Planted {
  Circuit circuit;
  PartSet planted, burnt;
  Bill bill;
  Debrief debrief;
};

Planted plant(const std::vector<CatalogueFault>& faults) {
  Planted p;
  p.circuit = powered();
  for (const CatalogueFault& f : faults) apply_fault(p.circuit, f);
  p.planted = bad_parts(p.circuit);
  RandomGenerator random;
  simulation_control(p.circuit, random, FixedClock(40000));
  p.burnt = bad_parts(p.circuit) & ~p.planted;
  const DebriefInput in{&p.circuit, p.planted, p.burnt, &p.circuit, &p.bill, 7};
  p.debrief = compute_debrief(in, dictionary(), powered());
  return p;
}

struct Known {
  std::string part;
  bool burnt;
  std::string first;
  std::vector<std::string> path;
};

struct KnownCase {
  std::string name;
  std::vector<CatalogueFault> faults;
  std::vector<Known> expected;
};

TEST(Debrief, KnownFaultsShowWhereTheyShouldAndAreIsolated) {
  const std::vector<KnownCase> cases = {
      // A shorted emitter capacitor puts Q1's emitter at ground: the fuse blows
      // (the fuse check comes before the junction limiting), the amplifier is
      // dead, and once the readings tell a blown fuse from a stuck switch (n8
      // keeps the battery voltage only behind a closed switch) only the
      // meters can name the part that blew it, one by one.
      {"C3 shorted",
       {{kC3, FaultKind::kShorted}},
       {{"C3", false, "n6",
         {"n7", "n8", "R1 ohm-meter", "R2 ohm-meter", "R4 ohm-meter", "R5 ohm-meter",
          "R6 ohm-meter", "R7 ohm-meter", "C3 checker"}},
        {"F1", true, "n6", {"n7", "n8"}}}},
      // R2 open drives Q1 hard before the limiting: the fuse blows as well.
      {"R2 open",
       {{kR2, FaultKind::kOpen}},
       {{"R2", false, "n6", {"n7", "n8", "R1 ohm-meter", "R2 ohm-meter"}},
        {"F1", true, "n6", {"n7", "n8"}}}},
      // A dead Q2 leaves its emitter output at ground; an open R5 or a shorted
      // R6 starve its base the same way, and only their meters rule them out.
      {"Q2 dead",
       {{kQ2, FaultKind::kDead}},
       {{"Q2", false, "n9", {"n7", "n3", "R5 ohm-meter", "R6 ohm-meter"}}}},
      // The shorted speaker silences n10 alone.
      {"T1 shorted", {{kT1, FaultKind::kShorted}}, {{"T1", false, "n10", {"n7", "n1"}}}},
      // Two faults of the first stage, each isolated as if alone.
      {"R4 open and C3 capacitance / 20",
       {{kR4, FaultKind::kOpen}, {kC3, FaultKind::kSmaller, 20}},
       {{"R4", false, "n3", {"n7", "n3", "n2"}}, {"C3", false, "n3", {"n7", "n1", "n5"}}}},
  };
  for (const KnownCase& k : cases) {
    SCOPED_TRACE(k.name);
    const Planted p = plant(k.faults);
    ASSERT_EQ(p.debrief.faults.size(), k.expected.size());
    std::vector<std::string> whole_path;  // every path in turn, a measurement once
    for (size_t i = 0; i < k.expected.size(); ++i) {
      const FaultFinding& f = p.debrief.faults[i];
      EXPECT_EQ(part_name(f.part), k.expected[i].part);
      EXPECT_EQ(f.burnt_by_planting, k.expected[i].burnt);
      ASSERT_TRUE(f.first.has_value());
      EXPECT_EQ(measurement_name(*f.first), k.expected[i].first);
      EXPECT_EQ(names(f.path), k.expected[i].path);
      EXPECT_TRUE(f.look_alikes.empty());
      for (const std::string& m : k.expected[i].path) {
        if (std::find(whole_path.begin(), whole_path.end(), m) == whole_path.end()) {
          whole_path.push_back(m);
        }
      }
    }
    EXPECT_EQ(names(p.debrief.path), whole_path);
    EXPECT_EQ(p.debrief.measurements_taken, 7);
    std::vector<std::string> present;
    for (const Known& e : k.expected) present.push_back(e.part);
    EXPECT_EQ(names(p.debrief.still_present), present);
  }
}

TEST(Debrief, AFaultNoReadingShowsEndsItsPathOnTheMeters) {
  // A bypass capacitor a twentieth of its size changes no reading by 10 %:
  // only its checker shows it.
  const Planted p = plant({{{PartKind::kCapacitor, 6}, FaultKind::kSmaller, 20}});
  ASSERT_EQ(p.debrief.faults.size(), 1u);
  EXPECT_EQ(measurement_name(*p.debrief.faults[0].first), "C6 checker");
}

TEST(Debrief, EveryCatalogueFaultAloneIsShownAndIsolated) {
  const FaultDictionary& d = dictionary();
  for (const DictionaryEntry& e : d.entries) {
    SCOPED_TRACE(fault_description(e.fault));
    Circuit c = powered();
    apply_fault(c, e.fault);
    Bill bill;
    const DebriefInput in{&c, bad_parts(c), {}, &c, &bill, 0};
    const Debrief debrief = compute_debrief(in, d, powered());
    ASSERT_EQ(debrief.faults.size(), 1u);
    const FaultFinding& f = debrief.faults[0];
    ASSERT_TRUE(f.first.has_value());
    EXPECT_NE(reading_class(e.readings, d.working, *f.first), 0);
    EXPECT_TRUE(f.look_alikes.empty());
    // Whatever reads as this fault on every measurement of the path has its
    // part bad: the path isolates it.
    for (const DictionaryEntry& other : d.entries) {
      bool alike = true;
      for (const Measurement& m : f.path) {
        alike = alike && reading_class(other.readings, d.working, m) ==
                             reading_class(e.readings, d.working, m);
      }
      if (alike) {
        EXPECT_TRUE(other.readings.bad[part_index(f.part)]) << fault_description(other.fault);
      }
    }
  }
}

TEST(Debrief, ChargedPartsAreTaggedByWhatTheyWere) {
  Circuit now = powered();
  now.resistor_ohms[present_set][3] = 1000;  // an experiment left R3 changed
  Bill bill;
  // R2 planted and found; F1 burnt by the planting; R2 again after the
  // student burnt it; R5 changed by an experiment and replaced; C1 and C2
  // replaced for nothing.
  bill.bad_parts_list = " R2 F1 R2.5 R5";
  bill.good_parts_list = " C1 C2";
  PartSet planted, burnt;
  planted[part_index(kR2)] = true;
  burnt[part_index(kF1)] = true;
  const Circuit planted_circuit = powered();
  const DebriefInput in{&planted_circuit, planted, burnt, &now, &bill, 0};
  const Debrief d = compute_debrief(in, dictionary(), powered());
  const std::vector<std::pair<std::string, ChargeTag>> expected = {
      {"R2", ChargeTag::kPlantedFound},   {"F1", ChargeTag::kBurntByPlanting},
      {"R2.5", ChargeTag::kBurntByStudent}, {"R5", ChargeTag::kBurntByStudent},
      {"C1", ChargeTag::kGoodReplaced},   {"C2", ChargeTag::kGoodReplaced}};
  ASSERT_EQ(d.charged.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(d.charged[i].entry, expected[i].first);
    EXPECT_EQ(d.charged[i].tag, expected[i].second) << expected[i].first;
  }
  EXPECT_EQ(names(d.still_present), std::vector<std::string>{"R3"});
}

TEST(Debrief, PlantingReportsPlantedAndBurntParts) {
  // Find a planting time whose one fault burns a part in the protected
  // solution, and check the planting's account against the circuit.
  for (double s = 36000; s < 36000 + 600; s += 0.37) {
    Circuit c = powered();
    RandomGenerator random;
    Bill bill;
    const Planting p = plant_trouble(c, random, bill, FixedClock(s), 1);
    EXPECT_EQ(p.planted.count(), 1u);
    EXPECT_EQ(p.planted | p.burnt, bad_parts(c));
    EXPECT_TRUE((p.planted & p.burnt).none());
    EXPECT_EQ(bad_parts(p.circuit), bad_parts(c));
    if (p.burnt.any()) return;
  }
  ADD_FAILURE() << "no planting burnt a part";
}

}  // namespace
}  // namespace vg
