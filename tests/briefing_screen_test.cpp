// A scenario's briefing on the headless 80x25 grid, and its printer copy.
#include "textui/briefing_screen.h"

#include <gtest/gtest.h>

#include "support/text_screen_fixture.h"

namespace vg {
namespace {

using testing::screen_row;
using testing::TextScreenFixture;

const std::string kLong =
    "The customer says: the sound is weak and crackles whenever the music gets loud, and the "
    "speaker hums.";

TEST(BriefingScreen, LinesAreCutAtABlankToFitTheScreen) {
  const std::vector<std::string> lines = briefing_lines("Weak sound", kLong + "\n\nFind it.\n");
  // The first story line is 74 characters with its leading blank; " loud," would make it 80, past
  // the limit of 79, so it moves down. The empty line between paragraphs is kept, while the final
  // newline adds none.
  const std::vector<std::string> expected = {
      " Weak sound",
      "",
      " The customer says: the sound is weak and crackles whenever the music gets",
      " loud, and the speaker hums.",
      "",
      " Find it."};
  EXPECT_EQ(lines, expected);
  // With no blank to cut at, a run of 200 letters must still be split to fit.
  for (const std::string& line : briefing_lines("t", std::string(200, 'x'))) {
    EXPECT_LE(line.size(), 79u);
  }
}

TEST(BriefingScreen, ShowsTheTitleAndStoryAfterThePrinterOfferAndPrintsThemOnRequest) {
  for (const bool printed : {false, true}) {
    SCOPED_TRACE(printed);
    TextScreenFixture f;
    // The first key answers the printer offer, where P accepts and x declines; the second ends the
    // wait after the briefing.
    f.p.type(printed ? "P" : "x");
    f.p.type("x");
    ASSERT_TRUE(f.runs_to_end([](Trainer& t) { briefing_screen(t, "Weak sound", "Find it."); }));
    EXPECT_EQ(f.row(1), screen_row(" Weak sound"));
    EXPECT_EQ(f.row(2), screen_row(""));
    EXPECT_EQ(f.row(3), screen_row(" Find it."));
    if (printed) {
      EXPECT_EQ(f.p.printer_lines, (std::vector<std::string>{" Weak sound", "", " Find it."}));
    } else {
      EXPECT_TRUE(f.p.printer_lines.empty());
    }
  }
}

}  // namespace
}  // namespace vg
