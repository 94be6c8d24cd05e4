#pragma once
// The SDL window both window backends show their screens in: titled
// VOLTAGRIFFIN, resizable down to one picture pixel a screen pixel, the
// picture scaled sharply (whole pixels, then smoothly the rest of the way)
// into the largest area of the monitor's shape that fits, and the window's keys,
// pointer and buttons taken for the trainer. The system's own pointer is
// hidden over the window: the trainer draws the mouse driver's.
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>

#include "machine/button_queue.h"
#include "machine/mouse_driver.h"
#include "platform/platform.h"
#include "render/picture_layout.h"
#include "render/screen_picture.h"
#include "backends/window/fd_wake.h"
#include "backends/window/window_keys.h"

namespace vg {

inline constexpr const char* kWindowTitle = "VOLTAGRIFFIN";

class SdlWindow {
 public:
  // Opens a window for pictures of about base_width x base_height (its size
  // a whole multiple of the picture's shown size that fits the display), or
  // returns null with the reason in `error`. A window that does not take the
  // focus leaves the keys with the window that has it.
  static std::unique_ptr<SdlWindow> open(bool square_pixels, int base_width, int base_height,
                                         std::string& error,
                                         const std::string& title = kWindowTitle,
                                         bool take_focus = true);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  void show(const Picture& picture);
  // Shows the last picture again (the window was uncovered or resized).
  void render();
  void set_title(const std::string& title);
  // Moves this window to the right of `other`, tops level, at the largest
  // whole scale of its picture that the room there allows (at least 1; at
  // the display's right edge when there is no room).
  void place_beside(const SdlWindow& other, int picture_width, int picture_height);

  // A second window whose events come through this one's take_events: it is
  // drawn again when uncovered; a request to close it is kept for
  // take_companion_closed(). Keys typed in it count as this window's.
  void set_companion(SdlWindow* companion) { companion_ = companion; }
  bool take_companion_closed() { return std::exchange(companion_closed_, false); }

  // From now on a wait of take_events also ends when one of `fds` is
  // readable (the terminal's input, signal_wake_fd).
  void wake_on(std::vector<int> fds) { wake_ = std::make_unique<FdWake>(std::move(fds)); }

  // Waits up to timeout_ms (-1: as long as it takes) for the window's first
  // event, or for a descriptor of wake_on, and takes what has come: key texts are appended to
  // `keys`; the pointer, mapped to the driver coordinates of the screen `mode` shows, and the
  // buttons go to `mouse`. Buttons change one press or release at a time, each held long enough for
  // the polling loops to see it. Returns false when the window is asked to close.
  bool take_events(int timeout_ms, ScreenMode mode, std::deque<std::string>& keys,
                   MouseDriver& mouse);

  SDL_Window* handle() const { return window_; }

 private:
  explicit SdlWindow(bool square_pixels) : square_pixels_(square_pixels) {}
  // Events of the companion window are told by its id; every other event is this window's.
  bool from_companion(Uint32 window_id) const {
    return companion_ != nullptr && window_id == SDL_GetWindowID(companion_->window_);
  }
  SDL_Texture* enlarge(const PictureRect& rect);
  void move_pointer(int x, int y, ScreenMode mode, MouseDriver& mouse);

  bool square_pixels_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texture_width_ = 0, texture_height_ = 0;
  SDL_Texture* enlarged_ = nullptr;  // the picture in whole multiples, drawn into
  int enlarged_width_ = 0, enlarged_height_ = 0;
  KeyTranslator keys_;
  ButtonQueue buttons_;
  SdlWindow* companion_ = nullptr;
  bool companion_closed_ = false;
  std::unique_ptr<FdWake> wake_;
};

}  // namespace vg
