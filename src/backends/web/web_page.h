#pragma once
// The page the web backend runs in (web/page.js holds its side): the canvas,
// the screen's text, the printer panel, the clock, the URL's options, and the
// queue of the page's keyboard and mouse events.
#include <string>
#include <string_view>

#include "render/picture.h"

namespace vg::page {

struct InputEvent {
  enum class Kind { kNone, kKey, kMove, kButton } kind = Kind::kNone;
  std::string key, code;  // a key event's `key` and `code`
  // Pointer events: the point in the canvas and the canvas's shown size,
  // both in CSS pixels.
  int x = 0, y = 0, width = 1, height = 1;
  int button = 0;  // 0 left, 2 right, as the browser numbers them
  bool down = false;
};

// Takes the oldest queued event; false when none is waiting.
bool take_event(InputEvent& event);
// Returns when an event is queued or `timeout_ms` has passed (-1: only when
// an event is queued), letting the browser run meanwhile (it paints, and its
// events come in).
void wait(int timeout_ms);

// The page's two canvases: the trainer's screen, and the oscilloscope's
// picture beside it, shown only while the oscilloscope is in use.
enum class Canvas { kScreen = 0, kScope = 1 };
void show_picture(Canvas canvas, const Picture& picture);
void hide_scope();
// The text screen as text: 25 rows of 80 characters (Latin-1) joined by '\n'.
void show_text(std::string_view text);
void print_line(std::string_view line);
// One line of the session's transcript (JSON), kept for its download.
void transcript_line(std::string_view line);
void flash();
// A key offered beside the screen, shown under it; "" takes it away.
void show_hint(std::string_view hint);
// A line that stays under the screen from now on (what the session tells
// the student beside the screen, such as that the exercise was planted).
void show_warning(std::string_view warning);
// The "Hint" button under the screen, which hands the trainer `?`: shown or hidden.
void show_hint_button(bool shown);

double local_seconds();  // the browser's local time since midnight
double milliseconds();   // a monotonic time
bool mouse_wanted();     // false for ?mouse=no
std::string exercise();  // the text of ?exercise=CODE, empty without it
// ?scenario=NAME (a plain name the page checked), empty without it, and the
// text of the site's scenarios/NAME.toml (empty when it could not be had:
// the page then said why).
std::string scenario_name();
std::string scenario_text();
// The student's name for the session's start line: the page's field, asked
// for once before the first session and kept in the page's storage (empty
// when the student gave none). At most kMostStudentBytes bytes of UTF-8.
inline constexpr int kMostStudentBytes = 4 * 80;
std::string student();
// The transcript of the page's kept session the user asked to continue
// (JSON Lines), empty when this visit continues none.
std::string resumed_transcript();
// That session goes on: the page takes it as its own from here on; or it
// cannot, for the reason `why`.
void resumed();
void not_resumed(const std::string& why);
// Whether the page runs in a course's learning system that takes grades;
// and the grade of the session that just ended, as a JSON object, for it.
bool grades_wanted();
void grade(const std::string& json);
// One line under the screen, for the user.
void say(const std::string& text);

// The trainer ended with `status`: the page offers to start again; returns
// when the user asks to.
void wait_for_start_again(int status);

}  // namespace vg::page
