/*
 * Plays a scripted session from memory. The script methods append to one queue, and reads consume
 * it strictly from the front, so a key behind a mouse event waits until that event is applied.
 * next_key hands out keys, while pump_input applies mouse and clock events. A read that finds
 * nothing it can take may go through idle, which moves the clock and eventually ends the run by
 * throwing.
 */
#include "backends/headless/headless_platform.h"

namespace vg {

HeadlessPlatform::HeadlessPlatform(bool with_mouse) { mouse.set_installed(with_mouse); }

void HeadlessPlatform::type(std::string_view text) {
  for (char c : text) key(std::string(1, c));
}

void HeadlessPlatform::key(std::string key_text) {
  script_.push_back({Event::Kind::kKey, std::move(key_text)});
}

void HeadlessPlatform::mouse_event(int x, int y, int buttons) {
  Event e{Event::Kind::kMouse, {}};
  e.x = x;
  e.y = y;
  e.buttons = buttons;
  script_.push_back(e);
}

void HeadlessPlatform::clock_event(double seconds) {
  Event e{Event::Kind::kClock, {}};
  e.seconds = seconds;
  script_.push_back(e);
}

void HeadlessPlatform::pause(int reads) {
  for (int i = 0; i < reads; ++i) script_.push_back({Event::Kind::kPause, {}});
}

// A mouse or clock event at the front of the script takes effect; one per read.
bool HeadlessPlatform::apply_front_event() {
  if (script_.empty()) return false;
  const Event& e = script_.front();
  if (e.kind == Event::Kind::kMouse) {
    mouse.hardware_move(e.x, e.y);
    mouse.hardware_buttons(e.buttons);
  } else if (e.kind == Event::Kind::kClock) {
    clock_.set(e.seconds);
  } else {
    return false;
  }
  script_.pop_front();
  idle_reads_ = 0;
  return true;
}

void HeadlessPlatform::idle(bool may_block) {
  if (may_block) {
    present();  // a waiting read shows the screen first
    if (at_wait) at_wait();
    clock_.advance(0.01);
  }
  // Consecutive empty reads add up, blocking or not: with idle_limit 2 the third throws. Consuming
  // an event restarts the count.
  if (++idle_reads_ > idle_limit) throw ScriptExhausted{};
}

// A loop that polls the mouse takes the mouse events through its mouse reads;
// a loop that reads only the keyboard lets them pass one per read.
std::string HeadlessPlatform::next_key(bool may_block) {
  if (before_read) before_read();
  // Saved and cleared before the early returns, so a mouse read affects just the next key read,
  // even one that meets a pause.
  const bool mouse_polled = mouse_polled_;
  mouse_polled_ = false;
  if (!script_.empty() && script_.front().kind == Event::Kind::kPause) {
    script_.pop_front();
    idle_reads_ = 0;
    return "";
  }
  // After a mouse read, a mouse or clock event stays queued for pump_input and this key read
  // counts as empty.
  if (!mouse_polled && apply_front_event()) return "";
  if (!script_.empty() && script_.front().kind == Event::Kind::kKey) {
    std::string k = std::move(script_.front().key);
    script_.pop_front();
    idle_reads_ = 0;
    return k;
  }
  idle(may_block);
  return "";
}

void HeadlessPlatform::pump_input(bool may_block) {
  if (before_read) before_read();
  mouse_polled_ = true;
  // An empty read that may not block neither moves the clock nor counts toward idle_limit.
  if (!apply_front_event() && may_block) idle(true);
}

bool HeadlessPlatform::open_screen(ScreenMode mode) {
  if (mode == ScreenMode::kGraphics && !graphics_available) {
    mode_error_ = "Graphics needs a display (X11 or Wayland).";
    return false;
  }
  return true;
}

bool HeadlessPlatform::print_line(std::string_view line) {
  if (printer_fails) return false;
  printer_lines.emplace_back(line);
  return true;
}

std::string HeadlessPlatform::printer_error() const {
  return printer_fails ? "Printer: the test printer is switched off." : "";
}

std::string HeadlessPlatform::screen_text() const {
  std::string all;
  for (int r = 1; r <= TextScreen::kRows; ++r) {
    all += text.row_text(r);
    // Joins rows without a trailing newline.
    if (r < TextScreen::kRows) all += '\n';
  }
  return all;
}

}  // namespace vg
