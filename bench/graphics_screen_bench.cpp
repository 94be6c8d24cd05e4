// Speed of the graphics screen's redraw: the schematic, the cursor image and
// the status row with its prompt, into the framebuffer (target: under 1 ms).
#include <benchmark/benchmark.h>

#include "circuit/initial_computation.h"
#include "app/trainer.h"
#include "graphics/graphics_screen.h"
#include "machine/graphics_text.h"
#include "backends/headless/headless_platform.h"

namespace {

void BM_graphics_redraw(benchmark::State& state) {
  vg::HeadlessPlatform platform;
  vg::Trainer t(platform);
  vg::load_tables(t.circuit);
  platform.set_screen_mode(vg::ScreenMode::kGraphics);
  vg::GraphicsText text(platform.graphics);
  t.console.set_graphics_target(&text);
  vg::graphics_set_up(t);
  for (auto _ : state) {
    vg::graphics_redraw(t);
    benchmark::DoNotOptimize(platform.graphics.pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_graphics_redraw)->Unit(benchmark::kMicrosecond);

}  // namespace
