#pragma once
// Bitmap fonts embedded at build time (see cmake/fonts.cmake): 8 pixels wide,
// one byte per pixel row, the most significant bit the leftmost pixel.
// Indexed by character code (Latin-1); codes without a glyph give a blank one.
#include <cstdint>

namespace vg {

// 14 rows: the graphics screen's 8x14 character cells.
const uint8_t* glyph_8x14(unsigned char c);
// 16 rows: the window's 80x25 text screen.
const uint8_t* glyph_8x16(unsigned char c);

}  // namespace vg
