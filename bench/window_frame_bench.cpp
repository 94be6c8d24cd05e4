// The window's own part of a key's way to the screen: the screen's picture
// made and shown, on SDL's dummy video driver, whose software renderer is
// the one a display with no graphics card gets (bench/window_input.sh times
// the whole way on a virtual X display, where X's copy of the frame comes on
// top). The text screen and the graphics screen in the 4:3 window of
// 640x480, scaled smoothly; at 1280x960, whole pixels first.
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "machine/framebuffer.h"
#include "machine/text_screen.h"
#include "render/screen_picture.h"
#include "backends/window/sdl_window.h"

namespace {

std::unique_ptr<vg::SdlWindow> dummy_window(benchmark::State& state, int width, int height) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string error;
  auto window = vg::SdlWindow::open(false, vg::kTextPictureWidth, vg::kTextPictureHeight, error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  SDL_SetWindowSize(window->handle(), width, height);
  SDL_PumpEvents();
  return window;
}

void BM_window_text_frame(benchmark::State& state) {
  auto window =
      dummy_window(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!window) return;
  vg::TextScreen text;
  for (int row = 1; row <= vg::TextScreen::kRows; ++row) {
    for (int col = 1; col <= vg::TextScreen::kColumns; ++col) {
      text.put(row, col, static_cast<char>('!' + (row * 7 + col) % 90));
    }
  }
  for (auto _ : state) window->show(vg::text_picture(text, vg::ScreenOverlay{}));
}
BENCHMARK(BM_window_text_frame)->Args({640, 480})->Args({1280, 960})->Unit(benchmark::kMicrosecond);

void BM_window_graphics_frame(benchmark::State& state) {
  auto window =
      dummy_window(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!window) return;
  vg::Framebuffer screen;
  for (size_t i = 0; i < screen.pixels.size(); ++i) screen.pixels[i] = static_cast<uint8_t>(i % 16);
  for (auto _ : state) window->show(vg::graphics_picture(screen, vg::ScreenOverlay{}));
}
BENCHMARK(BM_window_graphics_frame)
    ->Args({640, 480})
    ->Args({1280, 960})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
