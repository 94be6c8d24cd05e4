// Draws the program's icon at build time: the oscilloscope's screen showing
// the amplifier's output, a sine of two periods over the graticule, drawn on
// the graphics screen's framebuffer with its own drawing code and colours and
// the trace the oscilloscope computes. Each size is drawn larger and averaged
// down, so that small icons keep smooth edges.
//
//   draw_icon SIZE FILE [SIZE FILE ...]   writes a SIZE x SIZE RGBA PNG to each FILE
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "instruments/scope_trace.h"
#include "machine/framebuffer.h"
#include "machine/graphics_draw.h"

namespace {

// Every size is drawn at up to this many pixels a side, then averaged down.
constexpr int kDrawnSize = 256;
static_assert(kDrawnSize <= vg::Framebuffer::kHeight);

// Attributes of the framebuffer, in the colours they show.
constexpr uint8_t kOutside = vg::kBackgroundAttribute;  // left transparent
constexpr uint8_t kBezel = 8;                           // dark grey
constexpr uint8_t kScreen = vg::kDefaultAttribute;      // black
constexpr uint8_t kGrid = 2;                            // green
constexpr uint8_t kTrace = 10;                          // light green

// The box (x1, y1)-(x2, y2) filled, with its corners rounded to `radius`.
void fill_rounded_box(vg::Framebuffer& s, int x1, int y1, int x2, int y2, int radius,
                      uint8_t attribute) {
  for (int y = y1; y <= y2; ++y) {
    const int from_edge = std::min(y - y1, y2 - y);
    int inset = 0;
    if (from_edge < radius) {
      const double dy = radius - from_edge - 0.5;
      inset = radius - static_cast<int>(std::lround(std::sqrt(radius * radius - dy * dy)));
    }
    vg::draw_line(s, x1 + inset, y, x2 - inset, y, attribute);
  }
}

// A line `radius` pixels thick: the thin line drawn at every offset of a disc.
void draw_thick_line(vg::Framebuffer& s, int x1, int y1, int x2, int y2, int radius,
                     uint8_t attribute) {
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      if (dx * dx + dy * dy <= radius * radius) {
        vg::draw_line(s, x1 + dx, y1 + dy, x2 + dx, y2 + dy, attribute);
      }
    }
  }
}

// A healthy amplifier's output at 1 kHz: two periods across the ten
// divisions, swinging three of the four divisions above and below the middle.
vg::ScopeTrace icon_trace() {
  vg::ScopeTrace t;
  t.vpp = 6;
  t.volts_per_div = 1;
  t.seconds_per_div = 2e-4;
  t.phase = 0;
  return t;
}

// The icon at `m` pixels a side, top-left corner at (0, 0) of `s`.
void draw_scope_icon(vg::Framebuffer& s, int m) {
  s.clear(kOutside);
  fill_rounded_box(s, 0, 0, m - 1, m - 1, m / 6, kBezel);
  const int inset = m / 12;
  const int left = inset, top = inset, right = m - 1 - inset, bottom = m - 1 - inset;
  fill_rounded_box(s, left, top, right, bottom, m / 10, kScreen);

  // Five columns and four rows of the graticule (every other division).
  constexpr int kColumns = vg::kScopeColumns / 2, kRows = vg::kScopeRows / 2;
  for (int k = 1; k < kColumns; ++k) {
    const int x = left + (right - left) * k / kColumns;
    vg::draw_line(s, x, top, x, bottom, kGrid);
  }
  for (int k = 1; k < kRows; ++k) {
    const int y = top + (bottom - top) * k / kRows;
    vg::draw_line(s, left, y, right, y, kGrid);
  }

  const vg::ScopeTrace trace = icon_trace();
  const double width = right - left, half_height = (bottom - top) / 2.0;
  const double seconds_across = trace.seconds_per_div * vg::kScopeColumns;
  const int pen = std::max(1, m / 36);
  auto point_y = [&](int x) {
    const double divisions = vg::trace_divisions(trace, seconds_across * (x - left) / width);
    const double pixels_per_division = half_height / (vg::kScopeRows / 2);
    return static_cast<int>(std::lround(top + half_height - divisions * pixels_per_division));
  };
  const int step = std::max(1, m / 64);
  for (int x = left + pen; x + step <= right - pen; x += step) {
    draw_thick_line(s, x, point_y(x), x + step, point_y(x + step), pen, kTrace);
  }
}

// The framebuffer's square (0, 0)-(size*scale - 1) averaged over scale x scale
// blocks into RGBA bytes; the outside attribute counts as transparent.
std::vector<uint8_t> averaged_rgba(const vg::Framebuffer& s, int size, int scale) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
          const uint8_t attribute = s.at(x * scale + dx, y * scale + dy);
          if (attribute == kOutside) continue;
          const uint32_t argb = vg::ega_argb(attribute);
          r += (argb >> 16) & 0xFF;
          g += (argb >> 8) & 0xFF;
          b += argb & 0xFF;
          a += 1;
        }
      }
      uint8_t* out = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      if (a > 0) {
        out[0] = static_cast<uint8_t>(std::lround(r / a));
        out[1] = static_cast<uint8_t>(std::lround(g / a));
        out[2] = static_cast<uint8_t>(std::lround(b / a));
      }
      out[3] = static_cast<uint8_t>(std::lround(255 * a / (scale * scale)));
    }
  }
  return rgba;
}

bool write_icon(int size, const char* path) {
  const int scale = std::max(1, kDrawnSize / size);
  vg::Framebuffer screen;
  draw_scope_icon(screen, size * scale);
  const std::vector<uint8_t> rgba = averaged_rgba(screen, size, scale);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  const bool ok = png_image_write_to_file(&image, path, 0, rgba.data(), size * 4, nullptr) != 0;
  if (!ok) std::fprintf(stderr, "draw_icon: cannot write %s: %s\n", path, image.message);
  png_image_free(&image);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) {
    std::fprintf(stderr, "usage: draw_icon SIZE FILE [SIZE FILE ...]\n");
    return 2;
  }
  for (int i = 1; i + 1 < argc; i += 2) {
    const int size = std::atoi(argv[i]);
    if (size < 1 || size > kDrawnSize) {
      std::fprintf(stderr, "draw_icon: a size is 1 to %d, not '%s'\n", kDrawnSize, argv[i]);
      return 2;
    }
    if (!write_icon(size, argv[i + 1])) return 1;
  }
  return 0;
}
