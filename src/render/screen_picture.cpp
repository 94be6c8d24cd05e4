/*
 * Converts the text screen or the framebuffer into a Picture and draws the overlay on that copy,
 * so the screen itself stays unchanged. screen_overlay collects the cursor and pointer state from
 * the platform, and the two picture functions draw it by inverting pixels. driver_point goes the
 * other way, from a picture pixel to the mouse driver's coordinates.
 */
#include "render/screen_picture.h"

#include <algorithm>

#include "machine/font.h"
#include "machine/graphics_text.h"

namespace vg {

namespace {

constexpr int kGlyphWidth = 8;
constexpr int kTextGlyphHeight = 16;
constexpr int kCursorLines = 2;  // the underline: the bottom pixel rows of the cell

// Inverts the pixels of the box, clipped to the picture.
void invert_box(Picture& picture, int x, int y, int width, int height) {
  const int x_end = std::min(x + width, picture.width),
            y_end = std::min(y + height, picture.height);
  for (int py = std::max(y, 0); py < y_end; ++py) {
    for (int px = std::max(x, 0); px < x_end; ++px) {
      // The XOR flips the colour and leaves alpha alone. Inverting twice restores a pixel, so
      // where the pointer's cell covers the cursor, the underline shows in the cell's original
      // colours.
      picture.pixels[static_cast<size_t>(py) * picture.width + px] ^= 0x00FFFFFF;
    }
  }
}

void draw_cursor(Picture& picture, const ScreenOverlay& overlay, int cell_height) {
  if (!overlay.cursor_visible) return;
  // After a line of exactly 80 characters the cursor waits in column 80.
  const int col = std::clamp(overlay.cursor_col, 1, TextScreen::kColumns);
  const int bottom = overlay.cursor_row * cell_height;
  invert_box(picture, kGlyphWidth * (col - 1), bottom - kCursorLines, kGlyphWidth, kCursorLines);
}

}  // namespace

ScreenOverlay screen_overlay(const Platform& platform) {
  ScreenOverlay overlay;
  overlay.cursor_visible = platform.cursor_visible;
  overlay.cursor_row = platform.cursor_row;
  overlay.cursor_col = platform.cursor_col;
  overlay.pointer_visible = platform.mouse.pointer_visible();
  overlay.pointer_x = platform.mouse.x();
  overlay.pointer_y = platform.mouse.y();
  return overlay;
}

Picture text_picture(const TextScreen& text, const ScreenOverlay& overlay) {
  Picture picture{kTextPictureWidth, kTextPictureHeight,
                  std::vector<uint32_t>(kTextPictureWidth * kTextPictureHeight)};
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int col = 1; col <= TextScreen::kColumns; ++col) {
      const uint8_t* glyph = glyph_8x16(static_cast<unsigned char>(text.at(row, col)));
      for (int line = 0; line < kTextGlyphHeight; ++line) {
        uint32_t* out = &picture.pixels[static_cast<size_t>((row - 1) * kTextGlyphHeight + line) *
                                            kTextPictureWidth +
                                        (col - 1) * kGlyphWidth];
        for (int bit = 0; bit < kGlyphWidth; ++bit) {
          // Background pixels are written too, since the new picture starts out as zeros, which
          // have no alpha.
          out[bit] = (glyph[line] & (0x80 >> bit)) ? kTextForeground : kTextBackground;
        }
      }
    }
  }
  draw_cursor(picture, overlay, kTextGlyphHeight);
  if (overlay.pointer_visible) {
    // The pointer moves in 8 units a cell both ways, so x only needs cutting to its cell while y
    // must be scaled: (83, 20) inverts the cell at pixel (80, 32).
    invert_box(picture, overlay.pointer_x - overlay.pointer_x % kGlyphWidth,
               overlay.pointer_y / 8 * kTextGlyphHeight, kGlyphWidth, kTextGlyphHeight);
  }
  return picture;
}

Picture graphics_picture(const Framebuffer& screen, const ScreenOverlay& overlay) {
  Picture picture{Framebuffer::kWidth, Framebuffer::kHeight,
                  std::vector<uint32_t>(screen.pixels.size())};
  // transform does not grow its output, so the picture's pixels are sized from the framebuffer
  // beforehand.
  std::transform(screen.pixels.begin(), screen.pixels.end(), picture.pixels.begin(), ega_argb);
  draw_cursor(picture, overlay, GraphicsText::kCellHeight);
  return picture;
}

void invert(Picture& picture) { invert_box(picture, 0, 0, picture.width, picture.height); }

int picture_width(ScreenMode mode) {
  return mode == ScreenMode::kText ? kTextPictureWidth : Framebuffer::kWidth;
}

int picture_height(ScreenMode mode) {
  return mode == ScreenMode::kText ? kTextPictureHeight : Framebuffer::kHeight;
}

PicturePoint driver_point(ScreenMode mode, PicturePoint pixel) {
  if (mode == ScreenMode::kGraphics) return pixel;
  // Whole cells; a pixel before the picture is the cell before it.
  auto cell = [](int at, int glyph) { return (at < 0 ? -1 : at / glyph) * 8; };
  // Pixel (100, 50) lies in cell (12, 3), counted from 0, and gives (96, 24). A pixel at -1 gives
  // -8, still off the screen, where plain division would have put it in cell 0.
  return {cell(pixel.x, kGlyphWidth), cell(pixel.y, kTextGlyphHeight)};
}

}  // namespace vg
