/*
 * Checks the random generator against its recurrence worked out by hand, and checks that a reseed
 * depends on the timer reading and the old low byte. The clock tests then pin down the rounding of
 * that reading and of the time text.
 */
#include <gtest/gtest.h>

#include "base/clock.h"
#include "base/random_generator.h"

namespace vg {
namespace {

TEST(RandomGenerator, FirstNumbersFromStart) {
  RandomGenerator r;
  uint32_t state = 327680;
  for (int i = 0; i < 5; ++i) {
    state = static_cast<uint32_t>((uint64_t{state} * 16598013u + 12820163u) & 0xFFFFFFu);
    EXPECT_EQ(r.next(), static_cast<float>(state) / 16777216.0f);
  }
  RandomGenerator fresh;
  EXPECT_EQ(fresh.next(), 0xB49EC3 / 16777216.0f);  // 327680*16598013+12820163 mod 2^24
}

TEST(RandomGenerator, ReseedKeepsTheLowByteAndTakesTheClockWords) {
  RandomGenerator r;
  r.state = 0xABCDEF;
  r.reseed(1.0f);  // 1.0 as a double: 0x3FF00000 00000000 -> 0x3FF0 ^ 0x0000
  EXPECT_EQ(r.state, (0x3FF0u << 8) | 0xEFu);
  r.reseed(36000.5f);  // 0x40E19410 00000000 -> 0x40E1 ^ 0x9410 = 0xD4F1
  EXPECT_EQ(r.state, (0xD4F1u << 8) | 0xEFu);
  // Same time, same numbers.
  RandomGenerator a, b;
  // Equal readings give equal numbers here because both generators also start with the same low
  // byte, which a reseed keeps.
  a.reseed(timer_seconds(43210.0));
  b.reseed(timer_seconds(43210.0));
  EXPECT_EQ(a.next(), b.next());
}

TEST(Clock, TimerStepsAndTimeText) {
  // Whole ticks at 1193180/65536 a second.
  EXPECT_EQ(timer_seconds(0.0), 0.0f);
  EXPECT_EQ(timer_seconds(0.05), 0.0f);  // less than one tick
  EXPECT_EQ(timer_seconds(0.06), static_cast<float>(65536.0 / 1193180.0));
  // 3600 s is about 65543.3 ticks; the fraction is dropped before converting back to seconds.
  EXPECT_EQ(timer_seconds(3600.0), static_cast<float>(65543.0 * 65536.0 / 1193180.0));
  EXPECT_EQ(time_of_day_text(10 * 3600 + 50 * 60 + 0.9), "10:50:00");
  EXPECT_EQ(time_of_day_text(23 * 3600 + 59 * 60 + 59.99), "23:59:59");
  EXPECT_EQ(time_of_day_text(0), "00:00:00");
}

}  // namespace
}  // namespace vg
