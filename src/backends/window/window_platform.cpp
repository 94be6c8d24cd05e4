#include "backends/window/window_platform.h"

#include <algorithm>

#include "host/end_signals.h"
#include "host/printer.h"
#include "host/system_clock.h"
#include "backends/window/scope_window.h"
#include "backends/window/sdl_window.h"

namespace vg {

namespace {

// While printer lines wait for their destination, an empty read waits at
// most this long, so that they are written on.
constexpr int kPrinterPollMs = 20;
constexpr Uint64 kFlashMs = 100;  // the bell: the picture shows inverted this long

class WindowPlatform : public Platform {
 public:
  WindowPlatform(const PlatformOptions& options, std::unique_ptr<SdlWindow> window)
      : window_(std::move(window)), printer_(options.printer) {
    mouse.set_installed(options.mouse);
    window_->wake_on({signal_wake_fd()});  // an end signal ends the wait
  }

  bool print_line(std::string_view line) override { return printer_.print_line(line); }
  std::string printer_error() const override { return printer_.error(); }
  void bell() override { flash_until_ = SDL_GetTicks64() + kFlashMs; }
  void present() override { show(); }
  void show_hint(std::string_view hint) override {
    hint_ = hint;
    show_title();
  }
  void draw_warning(std::string_view warning) override {
    warning_ = warning;
    show_title();
  }
  void show_time_line(std::string_view line) override {
    time_line_ = line;
    show_title();
  }

 protected:
  void draw_scope(const ScopeTrace& trace) override { scope_.show(trace); }
  void hide_scope() override { scope_.close(); }

 protected:
  const Clock& device_clock() const override { return clock_; }
  // The title, then the hint, the time limit and the warning when there are any.
  void show_title() {
    std::string title = kWindowTitle;
    for (const std::string* part : {&hint_, &time_line_, &warning_}) {
      if (!part->empty()) title += "   " + *part;
    }
    window_->set_title(title);
  }

  std::string next_key(bool may_block) override {
    if (keys_.empty()) {
      if (may_block) show();
      take_events(may_block ? block_ms() : 0);
    }
    if (keys_.empty()) return "";
    std::string key = keys_.front();
    keys_.pop_front();
    return key;
  }

  void pump_input(bool may_block) override {
    if (may_block) show();
    take_events(may_block ? block_ms() : 0);
  }

  bool open_screen(ScreenMode) override { return true; }  // both screens live in the window

 private:
  SystemClock clock_;
  // How long a blocking read waits for the window's events: until a
  // wake-up or the bell's flash is due, or as long as it takes.
  int block_ms() {
    int ms = wait_ms();
    auto at_most = [&ms](int limit) { ms = ms < 0 ? limit : std::min(ms, limit); };
    if (printer_.queue_fd() >= 0) at_most(kPrinterPollMs);
    const Uint64 now = SDL_GetTicks64();
    if (now < flash_until_) at_most(static_cast<int>(flash_until_ - now));
    return ms;
  }

  void take_events(int timeout_ms) {
    clear_signal_wake();
    throw_on_end_signal();
    printer_.pump();
    if (!window_->take_events(timeout_ms, screen_mode(), keys_, mouse)) throw ProgramEnd{0};
    scope_.after_events();
  }

  // Shows the visible screen when anything on it changed since it was shown.
  void show() {
    const ScreenMode mode = screen_mode();
    const ScreenOverlay overlay = screen_overlay(*this);
    const bool flash = SDL_GetTicks64() < flash_until_;
    const bool changed = mode == ScreenMode::kText ? text.changed : graphics.changed;
    if (shown_ && !changed && mode == shown_mode_ && overlay == shown_overlay_ &&
        flash == shown_flash_) {
      return;
    }
    Picture picture = mode == ScreenMode::kText ? text_picture(text, overlay)
                                                : graphics_picture(graphics, overlay);
    if (flash) invert(picture);
    window_->show(picture);
    (mode == ScreenMode::kText ? text.changed : graphics.changed) = false;
    shown_ = true;
    shown_mode_ = mode;
    shown_overlay_ = overlay;
    shown_flash_ = flash;
  }

  std::unique_ptr<SdlWindow> window_;
  ScopeWindow scope_{*window_};
  Printer printer_;
  std::deque<std::string> keys_;
  std::string hint_, time_line_, warning_;  // beside the window's title
  Uint64 flash_until_ = 0;
  bool shown_ = false;
  ScreenMode shown_mode_ = ScreenMode::kText;
  ScreenOverlay shown_overlay_;
  bool shown_flash_ = false;
};

}  // namespace

std::unique_ptr<Platform> make_window_platform(const PlatformOptions& options, std::string& error) {
  auto window =
      SdlWindow::open(options.square_pixels, kTextPictureWidth, kTextPictureHeight, error);
  if (!window) return nullptr;
  install_end_signal_handlers();
  return std::make_unique<WindowPlatform>(options, std::move(window));
}

}  // namespace vg
