// Drawing speed of the graphics screen: a whole schematic into the framebuffer.
#include <benchmark/benchmark.h>

#include "graphics/schematic.h"
#include "machine/framebuffer.h"

namespace {

void BM_schematic_draw(benchmark::State& state) {
  vg::Framebuffer screen;
  for (auto _ : state) {
    vg::schematic_draw(screen);
    benchmark::DoNotOptimize(screen.pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_schematic_draw)->Unit(benchmark::kMicrosecond);

}  // namespace
