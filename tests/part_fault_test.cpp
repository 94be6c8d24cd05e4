// What a part's fault is, in the words a student commits to before
// replacing it, and what it was.
#include "faults/part_fault.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "circuit_test_helpers.h"
#include "faults/fault_catalogue.h"
#include "faults/stress.h"

namespace vg {
namespace {

// Switched on, as a student finds it: the switch closed.
Circuit design_circuit() { return testing::powered_circuit(); }

// Each case damages a freshly powered circuit and compares the name, the text and the good-or-bad
// verdict for one part. The name is coarser than the text: a blown fuse and a stuck switch are
// both kOpen, and a weak battery is kDead.
TEST(PartFault, EachKindOfDamageHasItsNameAndWhatItWas) {
  const PartId r4{PartKind::kResistor, 4}, c3{PartKind::kCapacitor, 3};
  // An empty name means that the part has no fault; the text is then "good".
  struct Case {
    PartId part;
    std::function<void(Circuit&)> damage;
    std::optional<FaultName> name;
    std::string was;
  };
  // The part, kind and number are captured by value, because the returned function runs later,
  // after the arguments are gone. Kinds that need no number leave m at 0.
  const auto fault = [](PartId p, FaultKind k, int m = 0) {
    return [=](Circuit& c) { apply_fault(c, {p, k, m}); };
  };
  // The expected texts carry the arithmetic. R4 is 50 Ohms by design, so divided by 8 it is 6.25
  // and multiplied by 11 it is 550.
  const Case cases[] = {
      {r4, [](Circuit&) {}, std::nullopt, "good"},
      {r4, fault(r4, FaultKind::kOpen), FaultName::kOpen, "open"},
      {r4, fault(r4, FaultKind::kShorted), FaultName::kShorted, "shorted"},
      {r4, fault(r4, FaultKind::kDivided, 8), FaultName::kValueChanged, "lowered to 6.25 Ohms"},
      {r4, fault(r4, FaultKind::kMultiplied, 11), FaultName::kValueChanged,
       "raised to 550.00 Ohms"},
      {{PartKind::kResistor, 1},
       fault({PartKind::kResistor, 1}, FaultKind::kMultiplied, 10),
       FaultName::kValueChanged,
       "raised to 144.50 kilo-Ohms"},
      {r4,
       [=](Circuit& c) {
         // The helper above fills in three fields, so a fault that needs the last one is applied
         // directly. The intermittent resistor shares the name kOpen with the plain open one and
         // differs in its text.
         apply_fault(c, {r4, FaultKind::kIntermittentOpen, 0, 0, 0.5});
       },
       FaultName::kOpen, "open now and then"},
      {c3, fault(c3, FaultKind::kShorted), FaultName::kShorted, "shorted"},
      {c3, fault(c3, FaultKind::kLeaky, 16), FaultName::kLeaky, "leaky"},
      {c3, fault(c3, FaultKind::kVeryLeaky, 16), FaultName::kLeaky, "leaky"},
      {c3, fault(c3, FaultKind::kSmaller, 20), FaultName::kValueChanged,
       "lowered to 55.00 micro-Farads"},
      {{PartKind::kTransistor, 2},
       fault({PartKind::kTransistor, 2}, FaultKind::kDead),
       FaultName::kDead,
       "dead"},
      {{PartKind::kFuse, 1},
       fault({PartKind::kFuse, 1}, FaultKind::kBlown),
       FaultName::kOpen,
       "blown"},
      {{PartKind::kBattery, 1},
       [](Circuit& c) {
         // This fault takes two numbers, one more than the helper passes on.
         apply_fault(c, {{PartKind::kBattery, 1}, FaultKind::kWeak, 3, 5});
       },
       FaultName::kDead,
       "weak"},
      {{PartKind::kSwitch, 1},
       fault({PartKind::kSwitch, 1}, FaultKind::kStuckOpen),
       FaultName::kOpen,
       "stuck open"},
      {{PartKind::kTransducer, 1},
       fault({PartKind::kTransducer, 1}, FaultKind::kShorted),
       FaultName::kShorted,
       "shorted"},
  };
  // The circuit is built anew for each case, so no damage carries over into the next one.
  for (const Case& k : cases) {
    Circuit c = design_circuit();
    k.damage(c);
    const PartFault f = part_fault(c, k.part);
    EXPECT_EQ(f.name, k.name) << part_name(k.part) << " " << k.was;
    EXPECT_EQ(f.was, k.was) << part_name(k.part);
    // A part with a fault is bad by the one rule, and one without is good.
    EXPECT_EQ(part_bad(c, k.part), k.name.has_value()) << part_name(k.part) << " " << k.was;
  }
}

// A catalogue entry that part_fault reports as no fault would leave a student with no right answer
// to commit to. A new kind of fault in the catalogue therefore needs a name there too.
TEST(PartFault, EveryCatalogueFaultHasAName) {
  for (const CatalogueFault& fault : fault_catalogue()) {
    Circuit c = design_circuit();
    apply_fault(c, fault);
    EXPECT_TRUE(part_fault(c, fault.part).name.has_value()) << fault_description(fault);
  }
}

// Text and name must convert both ways without loss. "good" describes an undamaged part and is not
// a fault name, and the capital in "Open" shows that reading is case-sensitive.
TEST(PartFault, NamesReadBackFromTheirTexts) {
  for (FaultName name : kFaultNames) EXPECT_EQ(fault_name_of(fault_name_text(name)), name);
  EXPECT_EQ(fault_name_of("good"), std::nullopt);
  EXPECT_EQ(fault_name_of("Open"), std::nullopt);
}

}  // namespace
}  // namespace vg
