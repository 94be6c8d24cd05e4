#include "backends/web/web_platform.h"

#include <cstdint>
#include <deque>
#include <string>
#include <utility>

#include "machine/button_queue.h"
#include "render/picture_layout.h"
#include "render/scope_picture.h"
#include "render/screen_picture.h"
#include "backends/web/web_keys.h"
#include "backends/web/web_page.h"

namespace vg {

namespace {

// An empty read waits for the page's events: an event ends the wait at once,
// and the length only sets how often an idle trainer wakes. Each wake of the
// page costs about a millisecond of its renderer (a stack unwound and rewound
// around the wait), so after half a second with no input the waits grow from
// 50 to 200 ms: the trainer's timed pauses (the title's two seconds) are
// kept to that step, and an idle page stays well under 1 % of a core.
constexpr int kPollMs = 50;
constexpr int kIdlePollMs = 200;
constexpr int kShortWaits = 10;

class PageClock final : public Clock {
 public:
  double local_seconds() const override { return page::local_seconds(); }
  double steady_seconds() const override { return page::milliseconds() / 1000; }
};

int button_bit(int dom_button) {
  switch (dom_button) {
    case 0: return ButtonQueue::kLeft;
    case 2: return ButtonQueue::kRight;
    default: return 0;
  }
}

class WebPlatform : public Platform {
 public:
  WebPlatform(const PlatformOptions& options, GraphicsWords graphics_words)
      : graphics_words_(std::move(graphics_words)) {
    mouse.set_installed(options.mouse);
  }

  bool print_line(std::string_view line) override {
    page::print_line(line);
    return true;
  }
  std::string printer_error() const override { return ""; }
  void bell() override { page::flash(); }
  void show_hint(std::string_view hint) override { page::show_hint(hint); }
  void draw_scope(const ScopeTrace& trace) override {
    page::show_picture(page::Canvas::kScope, scope_picture(trace));
  }
  void hide_scope() override { page::hide_scope(); }
  void present() override {
    show();
    page::wait(0);  // lets the browser paint before the computation
  }

 protected:
  const Clock& device_clock() const override { return clock_; }
  std::string next_key() override {
    if (keys_.empty()) {
      show();
      wait();
    }
    take_events();
    if (keys_.empty()) return "";
    std::string key = keys_.front();
    keys_.pop_front();
    return key;
  }

  void pump_input(bool may_block) override {
    if (may_block) {
      show();
      wait();
    }
    take_events();
  }

  bool open_screen(ScreenMode) override { return true; }  // both screens share the canvas

 private:
  void wait() {
    const int timeout_ms = empty_waits_ < kShortWaits ? kPollMs : kIdlePollMs;
    ++empty_waits_;
    page::wait(buttons_.wait_ms(static_cast<uint64_t>(page::milliseconds()), timeout_ms));
  }

  void take_events() {
    page::InputEvent event;
    while (page::take_event(event)) {
      empty_waits_ = 0;
      switch (event.kind) {
        case page::InputEvent::Kind::kKey:
          if (std::string key = dom_key_text(event.key, event.code); !key.empty()) {
            keys_.push_back(std::move(key));
          }
          break;
        case page::InputEvent::Kind::kMove: move_pointer(event); break;
        case page::InputEvent::Kind::kButton:
          move_pointer(event);
          buttons_.change(button_bit(event.button), event.down);
          break;
        case page::InputEvent::Kind::kNone: break;
      }
    }
    buttons_.apply_due(static_cast<uint64_t>(page::milliseconds()), mouse);
  }

  // The canvas is shown at exactly the picture's display shape, so its whole
  // box is the picture.
  void move_pointer(const page::InputEvent& event) {
    const ScreenMode mode = screen_mode();
    const int width = picture_width(mode), height = picture_height(mode);
    const PictureRect rect{0, 0, event.width, event.height};
    const PicturePoint point =
        driver_point(mode, picture_point(rect, width, height, event.x, event.y));
    mouse.hardware_move(point.x, point.y);
  }

  // Shows the visible screen when anything on it changed since it was shown,
  // and its text for screen readers whenever that changed.
  void show() {
    const ScreenMode mode = screen_mode();
    const ScreenOverlay overlay = screen_overlay(*this);
    const bool changed = mode == ScreenMode::kText ? text.changed : graphics.changed;
    if (changed || !shown_ || mode != shown_mode_) show_text(mode);
    text.changed = false;
    if (shown_ && !changed && mode == shown_mode_ && overlay == shown_overlay_) return;
    const Picture picture = mode == ScreenMode::kText ? text_picture(text, overlay)
                                                      : graphics_picture(graphics, overlay);
    page::show_picture(page::Canvas::kScreen, picture);
    if (mode == ScreenMode::kGraphics) graphics.changed = false;
    shown_ = true;
    shown_mode_ = mode;
    shown_overlay_ = overlay;
  }

  // The text screen's 25 rows of 80 characters, or the graphics screen in
  // words; sent only when it differs from what the page holds.
  void show_text(ScreenMode mode) {
    std::string all;
    if (mode == ScreenMode::kGraphics) {
      all = graphics_words_();
    } else {
      for (int row = 1; row <= TextScreen::kRows; ++row) {
        all += text.row_text(row);
        if (row < TextScreen::kRows) all += '\n';
      }
    }
    if (all == shown_text_) return;
    page::show_text(all);
    shown_text_ = std::move(all);
  }

  GraphicsWords graphics_words_;
  std::string shown_text_;  // the screen's text the page holds
  PageClock clock_;
  std::deque<std::string> keys_;
  ButtonQueue buttons_;
  int empty_waits_ = 0;  // waits since the last event
  bool shown_ = false;
  ScreenMode shown_mode_ = ScreenMode::kText;
  ScreenOverlay shown_overlay_;
};

}  // namespace

PlatformOptions web_page_options() {
  PlatformOptions options;
  options.mouse = page::mouse_wanted();
  return options;
}

std::string web_page_exercise() { return page::exercise(); }

std::optional<Scenario> web_page_scenario() {
  const std::string name = page::scenario_name();
  if (name.empty()) return std::nullopt;
  const std::string text = page::scenario_text();
  if (text.empty()) return std::nullopt;
  const ScenarioRead read = read_scenario(text, "scenarios/" + name + ".toml");
  if (!read.scenario) {
    std::string said = "The scenario has mistakes, so the trainer starts without it:";
    for (const std::string& error : read.errors) said += " " + error;
    page::say(said);
  }
  return read.scenario;
}

std::unique_ptr<Platform> make_web_platform(const PlatformOptions& options,
                                            GraphicsWords graphics_words) {
  return std::make_unique<WebPlatform>(options, std::move(graphics_words));
}

void keep_transcript_line(std::string_view line) { page::transcript_line(line); }

void wait_for_start_again(int status) { page::wait_for_start_again(status); }

}  // namespace vg
