/*
 * Draws lines, boxes and arcs into the framebuffer and moves rectangles of it in and out of
 * images. Boxes are made of lines, level lines and fills of horizontal runs, and a circle is a
 * full arc. Clipping happens at the lowest level, in the run, in Framebuffer::set or in the image
 * loops, so callers may pass coordinates off the screen. Code that writes the pixel array directly
 * has to mark the screen changed itself.
 */
#include "machine/graphics_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace vg {

namespace {

// Expects x1 <= x2, so callers sort the ends first; a run given backwards draws nothing.
void horizontal_run(Framebuffer& screen, int x1, int x2, int y, uint8_t attribute) {
  if (y < 0 || y >= Framebuffer::kHeight) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, Framebuffer::kWidth - 1);
  // A run wholly beside the screen ends up reversed by the clipping: 700 to 710 becomes 700 to 639
  // and is dropped before an iterator is formed.
  if (x1 > x2) return;
  auto row = screen.pixels.begin() + y * Framebuffer::kWidth;
  std::fill(row + x1, row + x2 + 1, attribute);
  screen.changed = true;
}

// The point of the ellipse at angle t, rounded to the pixel.
void arc_point(int cx, int cy, int radius, double aspect, double t, int& x, int& y) {
  x = cx + static_cast<int>(std::lround(radius * std::cos(t)));
  y = cy - static_cast<int>(std::lround(radius * aspect * std::sin(t)));
}

}  // namespace

void draw_line(Framebuffer& screen, int x1, int y1, int x2, int y2, uint8_t attribute) {
  if (y1 == y2) {
    horizontal_run(screen, std::min(x1, x2), std::max(x1, x2), y1, attribute);
    return;
  }
  // Bresenham's rule: one pixel per step along the longer axis.
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int error = dx - dy;
  int x = x1, y = y1;
  while (true) {
    screen.set(x, y, attribute);
    if (x == x2 && y == y2) break;
    // Both tests below use this one value, although the first may change error. From (0, 0) to (4,
    // 2) error starts at 2 and the pixels are (0, 0), (1, 0), (2, 1), (3, 1), (4, 2).
    const int twice = 2 * error;
    if (twice > -dy) {
      error -= dy;
      x += sx;
    }
    if (twice < dx) {
      error += dx;
      y += sy;
    }
  }
}

void draw_box(Framebuffer& screen, int x1, int y1, int x2, int y2, uint8_t attribute) {
  draw_line(screen, x1, y1, x2, y1, attribute);
  draw_line(screen, x1, y2, x2, y2, attribute);
  draw_line(screen, x1, y1, x1, y2, attribute);
  draw_line(screen, x2, y1, x2, y2, attribute);
}

void fill_box(Framebuffer& screen, int x1, int y1, int x2, int y2, uint8_t attribute) {
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) {
    horizontal_run(screen, left, right, y, attribute);
  }
}

void draw_arc(Framebuffer& screen, int cx, int cy, int radius, double start, double end,
              uint8_t attribute, double aspect) {
  const double from = std::fabs(start);
  double to = std::fabs(end);
  // An arc that passes angle 0 gets its end one turn later: from 3 pi/2 to pi/2 becomes 3 pi/2 to
  // 5 pi/2, half a turn through the right.
  if (to < from) to += 2 * std::numbers::pi;
  // Steps of at most half a pixel along the curve leave no gaps.
  const int steps = std::max(1, static_cast<int>(std::ceil((to - from) * radius * 2)));
  int last_x = 0, last_y = 0;
  for (int i = 0; i <= steps; ++i) {
    int x, y;
    arc_point(cx, cy, radius, aspect, from + (to - from) * i / steps, x, y);
    // Neighbouring steps often round to the same pixel, which is written once. The test for i == 0
    // is needed because the first point may really be (0, 0), the starting value of last_x and
    // last_y.
    if (i == 0 || x != last_x || y != last_y) screen.set(x, y, attribute);
    last_x = x;
    last_y = y;
  }
  int x, y;
  // Zero has no negative that passes this test, so a radius at angle 0 is asked for with -2 pi.
  if (start < 0) {
    arc_point(cx, cy, radius, aspect, from, x, y);
    draw_line(screen, cx, cy, x, y, attribute);
  }
  if (end < 0) {
    arc_point(cx, cy, radius, aspect, to, x, y);
    draw_line(screen, cx, cy, x, y, attribute);
  }
}

void draw_circle(Framebuffer& screen, int cx, int cy, int radius, uint8_t attribute,
                 double aspect) {
  draw_arc(screen, cx, cy, radius, 0, 2 * std::numbers::pi, attribute, aspect);
}

Image capture_image(const Framebuffer& screen, int x1, int y1, int x2, int y2) {
  const int left = std::min(x1, x2), top = std::min(y1, y2);
  Image image;
  image.width = std::abs(x2 - x1) + 1;
  image.height = std::abs(y2 - y1) + 1;
  // The zeros stay wherever the box lies off the screen, since at() checks no bounds and is not
  // called there.
  image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
  for (int row = 0; row < image.height; ++row) {
    for (int col = 0; col < image.width; ++col) {
      const int x = left + col, y = top + row;
      if (x >= 0 && x < Framebuffer::kWidth && y >= 0 && y < Framebuffer::kHeight) {
        image.pixels[static_cast<size_t>(row) * image.width + col] = screen.at(x, y);
      }
    }
  }
  return image;
}

void put_image_xor(Framebuffer& screen, int x, int y, const Image& image) {
  for (int row = 0; row < image.height; ++row) {
    const int sy = y + row;
    if (sy < 0 || sy >= Framebuffer::kHeight) continue;
    for (int col = 0; col < image.width; ++col) {
      const int sx = x + col;
      if (sx < 0 || sx >= Framebuffer::kWidth) continue;
      // Two placings cancel because a ^ b ^ b is a: 15 under an image pixel of 5 becomes 10, then
      // 15 again. Image pixels of 0 leave the screen as it is.
      screen.pixels[sy * Framebuffer::kWidth + sx] ^=
          image.pixels[static_cast<size_t>(row) * image.width + col];
    }
  }
  screen.changed = true;
}

}  // namespace vg
