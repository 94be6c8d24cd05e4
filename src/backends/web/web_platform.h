#pragma once
// The whole trainer in a web page: both screens on one canvas, the text
// screen's text for screen readers, keys and mouse from the page,
// printer copies in a panel of the page, the browser's clock. The page's text
// of the screen follows the visible one: the text screen's rows, or the
// graphics screen in words.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/replay_feed.h"
#include "host/platform_options.h"
#include "session/scenario.h"

namespace vg {

// What the page's URL asks for (?mouse=no).
PlatformOptions web_page_options();
// The text of the URL's ?exercise=CODE (empty without one).
std::string web_page_exercise();
// The scenario of the URL's ?scenario=NAME, read from the site's
// scenarios/NAME.toml; none without one, or when it cannot be had or read
// (the page then shows why, each mistake of the file on its line).
std::optional<Scenario> web_page_scenario();

// The student's name the page asked for (empty for none).
std::string web_page_student();
// The transcript of the page's kept session the user asked to continue
// (JSON Lines), empty when this visit continues none; the word to the page
// that it goes on, once its replay was verified, or why it cannot (the page
// then offers it for download again).
std::string web_page_resumed_transcript();
void web_page_resumed();
void web_page_not_resumed(const std::string& why);

// Whether the page reports grades (it runs in a course's learning system),
// and the grade of a session that ended, as a JSON object.
bool web_page_grades_wanted();
void web_page_grade(const std::string& json);

// The graphics screen in words for the page's screen-reader text, asked for
// whenever that screen changed.
using GraphicsWords = std::function<std::string()>;

// A session of the page continued after a reload: its recorded inputs are
// read first, at the reads and with the clock they had, with nothing shown;
// at the first read after the last of them `replayed` is called (it checks
// what the replay gave, and throws to refuse it), and from then on the page
// is shown and its input read.
struct ReplayedStart {
  std::vector<ReplayInput> inputs;
  double start_clock = 0;
  std::function<void()> replayed;
};

std::unique_ptr<Platform> make_web_platform(const PlatformOptions& options,
                                            GraphicsWords graphics_words,
                                            std::optional<ReplayedStart> replayed_start = {});

// Keeps one line of the session's transcript in the page, which offers them
// all for download.
void keep_transcript_line(std::string_view line);

// Tells the page the trainer has ended and waits until the user starts it again.
void wait_for_start_again(int status);

}  // namespace vg
