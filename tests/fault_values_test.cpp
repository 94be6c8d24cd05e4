// A bad part named by kind and value, as the answer keys and the grade name
// it: each kind of fault the catalogue plants, a part hit twice, a value
// that is no whole factor, and the battery's note.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "faults/fault_catalogue.h"
#include "faults/fault_values.h"
#include "instruments/fault_dictionary.h"

namespace vg {
namespace {

const PartId kR3{PartKind::kResistor, 3};
const PartId kC2{PartKind::kCapacitor, 2};

TEST(FaultValues, EachKindIsNamedWithItsValue) {
  const Circuit design = powered_design_circuit();
  const double r3 = design.resistor_ohms[design_set][3];
  struct Case {
    std::vector<CatalogueFault> faults;
    PartId part;
    std::string text;
  };
  const Case cases[] = {
      {{{kR3, FaultKind::kOpen}}, kR3, "R3 open"},
      {{{kR3, FaultKind::kShorted}}, kR3, "R3 shorted"},
      {{{kR3, FaultKind::kMultiplied, 11}},
       kR3,
       "R3 raised to " + value_with_unit(r3 * 11, "Ohms") + " (x 11)"},
      {{{kR3, FaultKind::kDivided, 8}},
       kR3,
       "R3 lowered to " + value_with_unit(r3 / 8, "Ohms") + " (/ 8)"},
      // Hit twice, back to its design value: not bad.
      {{{kR3, FaultKind::kMultiplied, 8}, {kR3, FaultKind::kDivided, 8}}, kR3, "R3 as designed"},
      {{{kR3, FaultKind::kIntermittentOpen, 0, 0, 0.3}}, kR3, "R3 open on 30 % of readings"},
      {{{kC2, FaultKind::kShorted}}, kC2, "C2 shorted"},
      {{{kC2, FaultKind::kSmaller, 16}},
       kC2,
       "C2 capacitance lowered to " +
           value_with_unit(design.capacitor_farads[design_set][2] / 16, "Farads") + " (/ 16)"},
      {{{kC2, FaultKind::kSmaller, 16}, {kC2, FaultKind::kShorted}},
       kC2,
       "C2 shorted and capacitance lowered to " +
           value_with_unit(design.capacitor_farads[design_set][2] / 16, "Farads") + " (/ 16)"},
      {{{{PartKind::kTransistor, 2}, FaultKind::kDead}}, {PartKind::kTransistor, 2}, "Q2 dead"},
      {{{{PartKind::kFuse, 1}, FaultKind::kBlown}}, {PartKind::kFuse, 1}, "F1 blown"},
      {{{{PartKind::kBattery, 1}, FaultKind::kWeak, 3, 5}},
       {PartKind::kBattery, 1},
       "B1 lowered battery: 2.40 Volts at 3.00 kilo-Ohms internal resistance"},
      {{{{PartKind::kSwitch, 1}, FaultKind::kStuckOpen}}, {PartKind::kSwitch, 1}, "S1 stuck open"},
      {{{{PartKind::kTransducer, 1}, FaultKind::kShorted}},
       {PartKind::kTransducer, 1},
       "T1 shorted"},
  };
  for (const Case& c : cases) {
    Circuit circuit = design;
    for (const CatalogueFault& f : c.faults) apply_fault(circuit, f);
    EXPECT_EQ(present_fault_text(circuit, c.part), c.text);
  }
}

TEST(FaultValues, LeakageIsNamedInOhms) {
  Circuit c = powered_design_circuit();
  c.capacitor_leak_ohms[present_set][2] = 1500;
  EXPECT_EQ(present_fault_text(c, kC2), "C2 leaky at 1.50 kilo-Ohms");
}

TEST(FaultValues, OnlyABadBatteryGetsTheNoteOnItsVoltage) {
  Circuit c = powered_design_circuit();
  apply_fault(c, {kR3, FaultKind::kOpen});
  EXPECT_EQ(clearing_text(c), "Replacing a bad part clears its fault.\n");
  // Its voltage alone lowered: the battery is not bad, and no note.
  c.battery_volts[present_set] = 3;
  EXPECT_EQ(clearing_text(c), "Replacing a bad part clears its fault.\n");
  apply_fault(c, {{PartKind::kBattery, 1}, FaultKind::kWeak, 1, 5});
  EXPECT_NE(clearing_text(c).find("Replacing B1 restores its internal resistance but not its "
                                  "voltage"),
            std::string::npos);
}

}  // namespace
}  // namespace vg
