/*
 * Joins the framebuffer to an SdlWindow: each poll draws what is new before it waits for events,
 * so the current screen is visible during the wait.
 */
#include "backends/window/graphics_window.h"

#include "backends/window/sdl_window.h"

namespace vg {

namespace {

class SdlGraphicsWindow : public GraphicsWindow {
 public:
  explicit SdlGraphicsWindow(std::unique_ptr<SdlWindow> window) : window_(std::move(window)) {}

  bool poll(Framebuffer& screen, MouseDriver& mouse, std::deque<std::string>& keys,
            int timeout_ms) override {
    // The first poll draws even an unchanged framebuffer, as the new window has no picture yet;
    // uncovering and resizing are redrawn inside take_events.
    if (!shown_ || screen.changed) {
      window_->show(graphics_picture(screen, ScreenOverlay{}));
      screen.changed = false;
      shown_ = true;
    }
    if (!window_->take_events(timeout_ms, ScreenMode::kGraphics, keys, mouse)) {
      // Goes behind the keys taken in the same call, which keep their place ahead of it.
      keys.push_back(std::string(1, keys::kEscape));  // the graphics loop's way back to the menu
      return false;
    }
    return true;
  }

 private:
  std::unique_ptr<SdlWindow> window_;
  bool shown_ = false;
};

}  // namespace

std::unique_ptr<GraphicsWindow> open_graphics_window(bool square_pixels, std::string& error,
                                                     std::vector<int> wake_fds) {
  auto window = SdlWindow::open(square_pixels, Framebuffer::kWidth, Framebuffer::kHeight, error);
  if (!window) return nullptr;
  // With no descriptors, no FdWake and so no polling thread is made.
  if (!wake_fds.empty()) window->wake_on(std::move(wake_fds));
  return std::make_unique<SdlGraphicsWindow>(std::move(window));
}

}  // namespace vg
