#include "backends/window/sdl_window.h"

#include <algorithm>

#include "render/picture_layout.h"
#include "backends/window/display_loss.h"
#include "backends/window/display_names.h"
#include "backends/window/software_gl.h"

namespace vg {

namespace {

// The pictures' pixels are opaque 0xFFRRGGBB: textures of X's own 24-bit
// format show them unchanged, with no conversion a frame (the alpha byte is
// never read).
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_RGB888;

// SDL's first choice of renderer (OpenGL where there is any), unless that
// OpenGL rasterises on the processor and the user named no renderer
// (SDL_RENDER_DRIVER): then SDL's software renderer, its frames put into
// the window by the display itself (on X11 through shared memory, with no
// OpenGL under it). It scales the same ways, a few times faster there.
SDL_Renderer* make_renderer(SDL_Window* window) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr || SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr ||
      !renders_gl_in_software(renderer)) {
    return renderer;
  }
  SDL_DestroyRenderer(renderer);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* software = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return software != nullptr ? software : SDL_CreateRenderer(window, -1, 0);
}

int button_bit(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return ButtonQueue::kLeft;
    case SDL_BUTTON_RIGHT: return ButtonQueue::kRight;
    default: return 0;
  }
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(bool square_pixels, int base_width, int base_height,
                                           std::string& error, const std::string& title,
                                           bool take_focus) {
  // Ctrl-C and the other end signals stay the trainer's own (end_signals.h):
  // SDL would turn them into a window close.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Only the displays the environment names are tried, never SDL's
  // off-screen or dummy drivers unless SDL_VIDEODRIVER asks for them.
  const NamedDisplays displays = named_displays();
  if (!displays.any()) {
    error = "no display could be opened (DISPLAY and WAYLAND_DISPLAY are not set)";
    return nullptr;
  }
  if (!displays.driver_asked) SDL_SetHint(SDL_HINT_VIDEODRIVER, displays.sdl_drivers.c_str());
  watch_display_loss();  // before SDL's X11 driver chains its own handlers to them
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = "no display could be opened (" + displays.names + " does not answer)";
    return nullptr;
  }
  std::unique_ptr<SdlWindow> window(new SdlWindow(square_pixels));
  // The monitor's shape: 4:3 at the picture's width.
  const int shown_width = base_width;
  const int shown_height = square_pixels ? base_height : base_width * 3 / 4;
  int scale = 1;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    scale = std::max(1, std::min(usable.w / shown_width, usable.h / shown_height));
  }
  window->window_ =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       scale * shown_width, scale * shown_height, SDL_WINDOW_RESIZABLE);
  if (window->window_ != nullptr) {
    window->renderer_ = make_renderer(window->window_);
  }
  if (window->renderer_ == nullptr) {
    error = std::string("the window could not be made (") + SDL_GetError() + ")";
    return nullptr;  // the destructor closes what was opened
  }
  // Never smaller than one picture pixel a screen pixel each way. After the
  // renderer: making it may make the window anew, without this.
  SDL_SetWindowMinimumSize(window->window_, shown_width, shown_height);
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  if (take_focus) SDL_RaiseWindow(window->window_);  // keys go to the new window at once
  return window;
}

SdlWindow::~SdlWindow() {
  if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::show(const Picture& picture) {
  if (texture_ == nullptr || texture_width_ != picture.width || texture_height_ != picture.height) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STREAMING,
                                 picture.width, picture.height);
    texture_width_ = picture.width;
    texture_height_ = picture.height;
  }
  if (texture_ == nullptr) return;
  SDL_UpdateTexture(texture_, nullptr, picture.pixels.data(),
                    picture.width * static_cast<int>(sizeof(uint32_t)));
  render();
}

void SdlWindow::set_title(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void SdlWindow::place_beside(const SdlWindow& other, int picture_width, int picture_height) {
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(other.window_, &x, &y);
  SDL_GetWindowSize(other.window_, &width, &height);
  SDL_Rect screen{};
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(other.window_), &screen) != 0) return;
  const int right = x + width + 8;
  const int room = screen.x + screen.w - right;
  const int scale = std::max(1, std::min(std::max(room, picture_width) / picture_width,
                                         (screen.y + screen.h - y) / picture_height));
  SDL_SetWindowSize(window_, scale * picture_width, scale * picture_height);
  const int left = std::min(right, screen.x + screen.w - scale * picture_width);
  SDL_SetWindowPosition(window_, std::max(screen.x, left), y);
}

// The picture enlarged by whole pixels (nearest pixel) into `enlarged_`, the
// largest whole multiple that the shown size holds each way; or null when the
// renderer cannot draw into a texture. Shown at less than twice its size each
// way, the picture itself is the source, scaled smoothly: the copy would be
// the same pixels, at the cost of one more pass of the renderer each frame.
SDL_Texture* SdlWindow::enlarge(const PictureRect& rect) {
  const PicturePoint factor = whole_scale(rect, texture_width_, texture_height_);
  if (factor.x == 1 && factor.y == 1) {
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    return texture_;
  }
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  if (!SDL_RenderTargetSupported(renderer_)) return nullptr;
  const int width = factor.x * texture_width_, height = factor.y * texture_height_;
  if (enlarged_ == nullptr || enlarged_width_ != width || enlarged_height_ != height) {
    if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
    enlarged_ =
        SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    if (enlarged_ == nullptr) return nullptr;
    SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
    enlarged_width_ = width;
    enlarged_height_ = height;
  }
  if (SDL_SetRenderTarget(renderer_, enlarged_) != 0) return nullptr;
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  return enlarged_;
}

// Sharp scaling: whole pixels first, then the rest of the way smoothly, so
// that every line of the picture keeps the same thickness at any size.
void SdlWindow::render() {
  SDL_Texture* source = nullptr;
  SDL_Rect target{};
  if (texture_ != nullptr) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const PictureRect rect =
        fit_picture(width, height, texture_width_, texture_height_, square_pixels_);
    source = enlarge(rect);
    if (source == nullptr) source = texture_;  // nearest pixels only
    target = {rect.x, rect.y, rect.width, rect.height};
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (source != nullptr) SDL_RenderCopy(renderer_, source, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

void SdlWindow::move_pointer(int x, int y, ScreenMode mode, MouseDriver& mouse) {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  const int picture_w = picture_width(mode), picture_h = picture_height(mode);
  const PictureRect rect = fit_picture(width, height, picture_w, picture_h, square_pixels_);
  const PicturePoint point = driver_point(mode, picture_point(rect, picture_w, picture_h, x, y));
  mouse.hardware_move(point.x, point.y);
}

bool SdlWindow::take_events(int timeout_ms, ScreenMode mode, std::deque<std::string>& keys,
                            MouseDriver& mouse) {
  buttons_.apply_due(SDL_GetTicks64(), mouse);
  int wait = buttons_.wait_ms(SDL_GetTicks64(), timeout_ms);
  if (wait != 0 && wake_) wake_->arm();
  bool open = true;
  bool redraw = false;
  SDL_Event event;
  for (; SDL_WaitEventTimeout(&event, wait) != 0; wait = 0) {
    switch (event.type) {
      case SDL_QUIT: open = false; break;
      case SDL_WINDOWEVENT:
        if (from_companion(event.window.windowID)) {
          if (event.window.event == SDL_WINDOWEVENT_CLOSE) companion_closed_ = true;
          if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
              event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            companion_->render();
          }
          break;
        }
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          redraw = true;
        }
        break;
      case SDL_KEYDOWN:
        if (std::string key = keys_.key_press(event.key.keysym); !key.empty()) keys.push_back(key);
        break;
      case SDL_TEXTINPUT:
        for (std::string& key : keys_.text_input(event.text.text)) keys.push_back(key);
        break;
      case SDL_MOUSEMOTION:
        if (from_companion(event.motion.windowID)) break;
        move_pointer(event.motion.x, event.motion.y, mode, mouse);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (from_companion(event.button.windowID)) break;
        move_pointer(event.button.x, event.button.y, mode, mouse);
        buttons_.change(button_bit(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      default: break;
    }
  }
  buttons_.apply_due(SDL_GetTicks64(), mouse);
  if (redraw) render();
  return open;
}

}  // namespace vg
