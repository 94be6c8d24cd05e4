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
  WebPlatform(const PlatformOptions& options, GraphicsWords graphics_words,
              std::optional<ReplayedStart> replayed_start)
      : graphics_words_(std::move(graphics_words)) {
    mouse.set_installed(options.mouse);
    if (replayed_start) {
      feed_.emplace(std::move(replayed_start->inputs), replayed_start->start_clock);
      replayed_ = std::move(replayed_start->replayed);
    }
  }

  // The printer's lines of a replayed part go to the page's panel too, so
  // that it holds them all again.
  bool print_line(std::string_view line) override {
    page::print_line(line);
    return true;
  }
  std::string printer_error() const override { return ""; }
  void bell() override {
    if (!feed_) page::flash();
  }
  void show_hint(std::string_view hint) override {
    hint_ = hint;
    if (!feed_) page::show_hint(hint_line());
  }
  void show_time_line(std::string_view line) override {
    time_line_ = line;
    if (!feed_) page::show_hint(hint_line());
  }
  void draw_warning(std::string_view warning) override {
    warning_ = warning;
    if (!feed_) page::show_warning(warning);
  }
  void draw_scope(const ScopeTrace& trace) override {
    if (feed_) {
      scope_ = trace;
      return;
    }
    page::show_picture(page::Canvas::kScope, scope_picture(trace));
  }
  void hide_scope() override {
    scope_.reset();
    if (!feed_) page::hide_scope();
  }
  void show_hint_button(bool shown) override {
    hint_button_ = shown;
    if (!feed_) page::show_hint_button(shown);
  }
  void present() override {
    if (feed_) return;
    show();
    page::wait(0);  // lets the browser paint before the computation
  }

 protected:
  const Clock& device_clock() const override { return feed_ ? feed_->clock() : clock_; }
  std::string next_key(bool may_block) override {
    if (feed_) {
      if (const ReplayInput* input = feed_->take(true)) return input->key;
      if (!feed_->done()) return "";
      go_live();
    }
    if (keys_.empty() && may_block) {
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
    if (feed_) return;
    if (may_block) {
      show();
      wait();
    }
    take_events();
  }

  void before_mouse_request() override {
    if (!feed_) return;
    if (const ReplayInput* input = feed_->take(false)) {
      if (input->moved) mouse.hardware_move(input->x, input->y);
      if (input->buttons_changed) mouse.hardware_buttons(input->buttons);
      return;
    }
    if (!feed_->done()) return;
    go_live();
    take_events();
  }

  // Both screens share the canvas; a replayed refusal is refused again.
  bool open_screen(ScreenMode mode) override {
    if (!feed_ || mode != ScreenMode::kGraphics) return true;
    const ReplayInput* refused = feed_->take_no_graphics();
    if (refused == nullptr) return true;
    mode_error_ = refused->error;
    return false;
  }

 private:
  // The line under the screen: the hint, then an exercise's time limit.
  std::string hint_line() const {
    if (hint_.empty() || time_line_.empty()) return hint_ + time_line_;
    return hint_ + "   " + time_line_;
  }

  // The replayed part is over: once it is accepted, the page shows the
  // screen, the oscilloscope and the hint as the replay left them, and its
  // input is read from now on.
  void go_live() {
    if (replayed_) replayed_();
    feed_.reset();
    page::show_hint(hint_line());
    if (!warning_.empty()) page::show_warning(warning_);
    page::show_hint_button(hint_button_);
    if (scope_) page::show_picture(page::Canvas::kScope, scope_picture(*scope_));
    scope_.reset();
  }

  // Waits for the page's events (each wake costs about a millisecond of the
  // page's renderer: a stack unwound and rewound around the wait), until a
  // wake-up or a button's next state is due, or as long as it takes.
  void wait() {
    page::wait(buttons_.wait_ms(static_cast<uint64_t>(page::milliseconds()), wait_ms()));
  }

  void take_events() {
    page::InputEvent event;
    while (page::take_event(event)) {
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

  std::optional<ReplayFeed> feed_;  // while a replayed start is read
  std::function<void()> replayed_;
  std::string hint_;  // the hint, its button and the scope's trace as they stand
  bool hint_button_ = false;
  std::string time_line_;            // an exercise's time limit
  std::string warning_;              // the line kept beside the screen
  std::optional<ScopeTrace> scope_;  // in a replayed start, shown after it
  GraphicsWords graphics_words_;
  std::string shown_text_;  // the screen's text the page holds
  PageClock clock_;
  std::deque<std::string> keys_;
  ButtonQueue buttons_;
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

std::string web_page_student() { return page::student(); }
bool web_page_grades_wanted() { return page::grades_wanted(); }
void web_page_grade(const std::string& json) { page::grade(json); }
std::string web_page_resumed_transcript() { return page::resumed_transcript(); }
void web_page_resumed() { page::resumed(); }
void web_page_not_resumed(const std::string& why) { page::not_resumed(why); }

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
                                            GraphicsWords graphics_words,
                                            std::optional<ReplayedStart> replayed_start) {
  return std::make_unique<WebPlatform>(options, std::move(graphics_words),
                                       std::move(replayed_start));
}

void keep_transcript_line(std::string_view line) { page::transcript_line(line); }

void wait_for_start_again(int status) { page::wait_for_start_again(status); }

}  // namespace vg
