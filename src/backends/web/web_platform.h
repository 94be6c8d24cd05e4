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

#include "platform/platform.h"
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

// The graphics screen in words for the page's screen-reader text, asked for
// whenever that screen changed.
using GraphicsWords = std::function<std::string()>;

std::unique_ptr<Platform> make_web_platform(const PlatformOptions& options,
                                            GraphicsWords graphics_words);

// Keeps one line of the session's transcript in the page, which offers them
// all for download.
void keep_transcript_line(std::string_view line);

// Tells the page the trainer has ended and waits until the user starts it again.
void wait_for_start_again(int status);

}  // namespace vg
