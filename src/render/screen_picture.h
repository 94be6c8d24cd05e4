#pragma once
// The pictures the window and the web page show: the 80x25 text screen in 8x16 glyphs
// (640x400 pixels, light grey on black) and the 640x350 graphics screen in
// its colours, each with what only they draw over it: the text cursor
// (an underline in its cell) and, on the text screen, the mouse pointer (its
// cell inverted; the graphics screens draw their own pointer).
#include <cstdint>
#include <vector>

#include "machine/framebuffer.h"
#include "render/picture.h"
#include "platform/platform.h"
#include "machine/text_screen.h"
#include "render/picture_layout.h"

namespace vg {

// Drawn over the screen, never into it.
struct ScreenOverlay {
  bool cursor_visible = false;
  int cursor_row = 1, cursor_col = 1;  // cell of the visible screen's grid, from 1
  bool pointer_visible = false;
  int pointer_x = 0, pointer_y = 0;  // the mouse driver's coordinates
  bool operator==(const ScreenOverlay&) const = default;
};

// What the platform's state puts over its visible screen: its text cursor
// and the mouse driver's pointer.
ScreenOverlay screen_overlay(const Platform& platform);

inline constexpr int kTextPictureWidth = 640, kTextPictureHeight = 400;
inline constexpr uint32_t kTextForeground = 0xFFAAAAAA, kTextBackground = 0xFF000000;

Picture text_picture(const TextScreen& text, const ScreenOverlay& overlay);
Picture graphics_picture(const Framebuffer& screen, const ScreenOverlay& overlay);

// Every pixel in its opposite colour (the bell's flash).
void invert(Picture& picture);

// Size of the picture that shows the screen.
int picture_width(ScreenMode mode);
int picture_height(ScreenMode mode);

// The mouse driver's coordinates of a picture pixel: the pixel itself on the
// graphics screen; on the text screen its cell, 8 units a cell both ways.
PicturePoint driver_point(ScreenMode mode, PicturePoint pixel);

}  // namespace vg
