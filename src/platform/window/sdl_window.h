#pragma once
// The SDL window both window backends show their screens in: titled
// VOLTAGRIFFIN, resizable, the picture scaled (nearest pixel) into the
// largest area of the monitor's shape that fits, and the window's keys,
// pointer and buttons taken for the trainer. The system's own pointer is
// hidden over the window: the trainer draws the mouse driver's.
#include <deque>
#include <memory>
#include <string>

#include <SDL.h>

#include "platform/button_queue.h"
#include "platform/mouse_driver.h"
#include "platform/platform.h"
#include "platform/screen_picture.h"
#include "platform/window/window_keys.h"

namespace vg {

class SdlWindow {
 public:
  // Opens a window for pictures of about base_width x base_height (its size
  // a whole multiple of the picture's shown size that fits the display), or
  // returns null with the reason in `error`.
  static std::unique_ptr<SdlWindow> open(bool square_pixels, int base_width, int base_height,
                                         std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  void show(const Picture& picture);

  // Waits up to timeout_ms for the window's first event and takes what has
  // come: key texts are appended to `keys`; the pointer, mapped to the driver
  // coordinates of the screen `mode` shows, and the buttons go to `mouse`.
  // Buttons change one press or release at a time, each held long enough
  // for the polling loops to see it. Returns false when the window is asked
  // to close.
  bool take_events(int timeout_ms, ScreenMode mode, std::deque<std::string>& keys,
                   MouseDriver& mouse);

  SDL_Window* handle() const { return window_; }

 private:
  explicit SdlWindow(bool square_pixels) : square_pixels_(square_pixels) {}
  void render();
  void move_pointer(int x, int y, ScreenMode mode, MouseDriver& mouse);

  bool square_pixels_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texture_width_ = 0, texture_height_ = 0;
  KeyTranslator keys_;
  ButtonQueue buttons_;
};

}  // namespace vg
