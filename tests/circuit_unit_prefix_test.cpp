// Display scaling by powers of 1000 and the prefix texts.
#include <gtest/gtest.h>

#include "circuit/circuit.h"
#include "circuit/unit_prefix.h"

namespace vg {
namespace {

struct PrefixCase {
  double input;
  double value;
  const char* prefix;
};

TEST(UnitPrefixTest, ScalesAndNamesThePrefix) {
  // The step up to kilo comes after 999 and no later than 999.5. Negative input is never scaled:
  // -2000 stays as it is.
  const PrefixCase cases[] = {
      {999, 999, "  "},
      {1000, 1, "  kilo-"},
      {999.5, 0.9995, "  kilo-"},
      {1, 1, "  "},
      {0.15, 150, " milli-"},
      {10e-6, 10, " micro-"},
      {0.1e-6, 100, "  nano-"},
      {14450, 14.45, "  kilo-"},
      {2.5e6, 2.5, "  mega-"},
      {3e-12, 3, "  pico-"},
      {7e-15, 7, " femto-"},
      {0, 0, "  "},
      {-5, -5, "  "},
      {-2000, -2000, "  "},
      {5e12, 5000, "  giga-"},
  };
  for (const auto& k : cases) {
    const UnitValue u = unit_prefix(k.input);
    // The tolerance is relative, so for input 0 it is zero and the value must match exactly.
    EXPECT_NEAR(u.value, k.value, 1e-9 * std::abs(k.value)) << k.input;
    EXPECT_EQ(u.prefix, k.prefix) << k.input;
  }
}

TEST(UnitPrefixTest, StopsAfterThreeStepsUpOrFiveDown) {
  const UnitValue open = unit_prefix(open_ohms);
  // Still above 999.5 after three divisions by 1000, yet no fourth follows.
  EXPECT_DOUBLE_EQ(open.value, 999.999995904);
  EXPECT_EQ(open.prefix, "  giga-");
  const UnitValue tiny = unit_prefix(2e-17);
  EXPECT_LT(tiny.value, 1);
  // Five multiplications by 1000 make 2e-17 x 1e15 = 0.02, left below 1.
  EXPECT_NEAR(tiny.value, 0.02, 1e-12);
  EXPECT_EQ(tiny.prefix, " femto-");
}

TEST(UnitPrefixTest, EveryPrefixTextHasSevenCharacters) {
  // Unscaled values are left out, as their text is just two blanks.
  for (double v : {1e3, 1e6, 1e9, 1e-3, 1e-6, 1e-9, 1e-12, 1e-15}) {
    EXPECT_EQ(unit_prefix(v).prefix.size(), 7u) << v;
  }
}

}  // namespace
}  // namespace vg
