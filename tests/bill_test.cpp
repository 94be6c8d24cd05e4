// The bill: labour from the clock and the extra minutes, the parts, the
// total, and the screen that shows them.
#include "faults/revelations_bill.h"

#include <gtest/gtest.h>

#include <string>

#include "textui/revelations_bill_screen.h"
#include "support/text_screen_fixture.h"

namespace vg {
namespace {

using testing::screen_row;
using testing::TextScreenFixture;

const std::string kMargin21(21, ' ');

TEST(Bill, ElapsedHoursAndMinutesFromTheTimeTexts) {
  struct Case {
    const char* start;
    const char* now;
    double steady;  // seconds the steady clock measured meanwhile
    int hours, minutes;
  };
  const Case cases[] = {
      {"10:50:00", "11:05:59", 959, 1, -45},  // minutes may be negative; seconds never count
      {"10:50:00", "11:05:59", 0, 1, -45},    // a difference not negative: the time texts alone
      {"10:50:59", "10:51:00", 1, 0, 1},
      {"10:50:00", "10:50:59", 59, 0, 0},
      {"09:15:00", "12:40:00", 0, 3, 25},
      {"00:00:00", "23:59:59", 86399, 23, 59},
      {"23:50:00", "00:10:30", 1230, 1, -40},    // past midnight: 24 hours more
      {"23:50:00", "00:10:30", 0, 1, -40},       // within an hour of the steady time
      {"23:50:00", "23:40:00", 85800, 24, -10},  // nearly a whole day
      {"18:30:00", "07:30:00", 13 * 3600, 13, 0},
      {"18:30:00", "07:30:00", 12 * 3600, 13, 0},  // an hour off: still midnight
      // Set back within the day: the steady time, in whole minutes.
      {"23:59:50", "23:58:10", 100, 0, 1},
      {"23:50:00", "23:40:00", 0, 0, 0},
      {"18:30:00", "07:30:00", 12 * 3600 - 60, 11, 59},
      {"12:00:00", "11:00:00", 7530, 2, 5},
  };
  for (const Case& c : cases) {
    const LabourTime e = elapsed_labour(c.start, c.now, c.steady);
    EXPECT_EQ(e.hours, c.hours) << c.start << " " << c.now << " " << c.steady;
    EXPECT_EQ(e.minutes, c.minutes) << c.start << " " << c.now << " " << c.steady;
    EXPECT_GE(labour_cost(e, 0), 0);
  }
}

// A replayed record holds the times of day alone: a negative difference is
// taken as midnight passed.
TEST(Bill, WithoutASteadyReadingANegativeDifferenceIsMidnight) {
  const LabourTime past_midnight = elapsed_labour("23:50:00", "00:10:30");
  EXPECT_EQ(past_midnight.hours * 60 + past_midnight.minutes, 20);
  const LabourTime nearly_a_day = elapsed_labour("23:50:00", "23:40:00");
  EXPECT_EQ(nearly_a_day.hours * 60 + nearly_a_day.minutes, 24 * 60 - 10);
  const LabourTime forward = elapsed_labour("10:50:00", "11:05:59");
  EXPECT_EQ(forward.hours, 1);
  EXPECT_EQ(forward.minutes, -45);
}

TEST(Bill, LabourDollars) {
  EXPECT_EQ(labour_cost({1, -45}, 0), 2.5f);
  EXPECT_NEAR(labour_cost({1, -45}, 5), 2.5 + 50.0 / 60, 1e-6);
  EXPECT_NEAR(labour_cost({0, 0}, 10), 10.0 / 6, 1e-6);
  EXPECT_EQ(labour_cost({3, 0}, 0), 30.0f);
  EXPECT_NEAR(labour_cost({1, -40}, 0), 20.0 / 6, 1e-6);
}

TEST(Bill, TotalIsTheUnroundedSum) {
  Bill b;
  b.labour_cost = labour_cost({0, 1}, 0);  // 0.1666...
  b.bad_parts_cost = 1.27;
  b.good_parts_cost = 0.27;
  EXPECT_NEAR(bill_total(b), 1.27 + 0.27 + 1.0 / 6, 1e-6);
}

TEST(Bill, RestartEmptiesTheBillAndStartsTheClock) {
  Bill b;
  b.good_parts_list = " R3";
  b.bad_parts_list = " C1";
  b.good_parts_cost = 1;
  b.bad_parts_cost = 2;
  b.labour_cost = 3;
  b.extra_minutes = 4;
  SettableClock clock(12 * 3600 + 34 * 60 + 51);
  clock.advance(5);
  restart_bill(b, clock);
  EXPECT_EQ(b.start_time, "12:34:56");
  EXPECT_EQ(b.start_steady_seconds, 5);
  EXPECT_EQ(b.good_parts_list + b.bad_parts_list, "");
  EXPECT_EQ(b.good_parts_cost + b.bad_parts_cost + b.labour_cost + b.extra_minutes, 0);
}

TEST(BillScreen, TheWorkedExample) {
  TextScreenFixture f;
  f.t.bill.start_time = "10:50:00";
  f.t.bill.extra_minutes = 5;
  f.t.bill.bad_parts_cost = 1.27 + 1.10;
  f.t.bill.bad_parts_list = " C1 Q2";
  f.t.bill.good_parts_cost = 0.27;
  f.t.bill.good_parts_list = " R3";
  f.p.set_time(11, 5, 59);
  f.p.type("x");
  ASSERT_TRUE(f.runs_to_end(bill_of_exchange));
  const std::string rows[] = {
      "",
      "",
      kMargin21 + "     B I L L   O F   E X C H A N G E",
      kMargin21 + "             [any key] to Exit",
      "",
      kMargin21 + "Labor at $10.00/hr.............. $   3.33",
      "",
      kMargin21 + "Bad parts replaced.............. $   2.37",
      "",
      kMargin21 + "Good parts replaced (HAHA)...... $   0.27",
      "",
      kMargin21 + "                                ------------",
      "",
      kMargin21 + "Total........................... $   5.97",
      "",
      " Good parts replaced:",
      " R3",
      "",
      " Bad parts replaced:",
      " C1 Q2",
      "",
      "",
      "",
      "",
      "",
  };
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(f.row(r), screen_row(rows[r - 1])) << r;
  EXPECT_NEAR(f.t.bill.labour_cost, 2.5 + 50.0 / 60, 1e-6);
  // Nothing else in the bill changes.
  EXPECT_EQ(f.t.bill.start_time, "10:50:00");
  EXPECT_EQ(f.t.bill.extra_minutes, 5);
}

TEST(BillScreen, LabourWithoutExtraMinutesAndAcrossMidnight) {
  struct Case {
    const char* start;
    int h, m;
    float extra;
    const char* labour;
  };
  const Case cases[] = {
      {"10:50:00", 11, 5, 0, " $   2.50"},  {"10:00:00", 10, 0, 5, " $   0.83"},
      {"10:00:00", 10, 0, 10, " $   1.67"}, {"23:50:00", 0, 10, 0, " $   3.33"},
      {"23:50:00", 23, 40, 0, " $   0.00"},  // set back, no time passed: not a day
      {"08:00:00", 8, 0, 0, " $   0.00"},
  };
  for (const Case& c : cases) {
    TextScreenFixture f;
    f.t.bill.start_time = c.start;
    f.t.bill.extra_minutes = c.extra;
    f.p.set_time(c.h, c.m, 0);
    f.p.type(" ");
    ASSERT_TRUE(f.runs_to_end(bill_of_exchange));
    EXPECT_EQ(f.row(6), screen_row(kMargin21 + "Labor at $10.00/hr.............." + c.labour))
        << c.start;
    EXPECT_EQ(f.row(14), screen_row(kMargin21 + "Total..........................." + c.labour))
        << c.start;
  }
}

TEST(BillScreen, EachShowingWorksTheLabourOutAfresh) {
  TextScreenFixture f;
  f.t.bill.start_time = "10:00:00";
  f.p.set_time(10, 30, 0);
  f.p.type("a");
  ASSERT_TRUE(f.runs_to_end(bill_of_exchange));
  EXPECT_EQ(f.t.bill.labour_cost, 5.0f);
  f.p.set_time(11, 0, 0);
  f.p.type("a");
  ASSERT_TRUE(f.runs_to_end(bill_of_exchange));
  EXPECT_EQ(f.t.bill.labour_cost, 10.0f);
  EXPECT_EQ(f.row(6), screen_row(kMargin21 + "Labor at $10.00/hr.............. $  10.00"));
}

// The clock set back within the day bills the time that really passed; a
// period that passed midnight still bills its hours.
TEST(BillScreen, ClockSetBackOrPastMidnight) {
  struct Case {
    int start_h, start_m, start_s;
    double passed;            // seconds that really pass (steady clock and time of day)
    int set_h, set_m, set_s;  // then the time of day is set to this (-1: not set)
    const char* labour;
  };
  const Case cases[] = {
      {23, 59, 50, 100, 23, 58, 10, " $   0.17"},   // stepped back 1 min 40 s after 100 s
      {23, 59, 50, 0, 23, 58, 10, " $   0.00"},     // frozen, then set back
      {23, 50, 0, 20 * 60, -1, 0, 0, " $   3.33"},  // 20 minutes past midnight
      {23, 50, 0, 20 * 60, 0, 5, 0, " $   2.50"},   // past midnight, then set back 5 minutes
  };
  for (const Case& c : cases) {
    TextScreenFixture f;
    f.p.set_time(c.start_h, c.start_m, c.start_s);
    start_labour_clock(f.t.bill, f.p.clock());
    f.p.advance_time(c.passed);
    if (c.set_h >= 0) f.p.set_time(c.set_h, c.set_m, c.set_s);
    f.p.type(" ");
    ASSERT_TRUE(f.runs_to_end(bill_of_exchange));
    EXPECT_EQ(f.row(6), screen_row(kMargin21 + "Labor at $10.00/hr.............." + c.labour))
        << c.start_h << ":" << c.start_m << " " << c.passed;
  }
}

TEST(BillScreen, WaitsWithThePromptOnRow24) {
  TextScreenFixture f(true);
  f.t.bill.start_time = "10:00:00";
  EXPECT_FALSE(f.runs_to_end(bill_of_exchange));
  EXPECT_EQ(f.row(24), screen_row(std::string(19, ' ') + "[left mouse button] or [any key]"));
}

}  // namespace
}  // namespace vg
