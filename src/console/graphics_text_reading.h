#pragma once
// Text read back from the graphics screen's pixels, as a sighted reader sees
// it: each 8x14 cell of the 80x25 grid is matched against the font. The page
// hands this text to screen readers; the screen tests assert it.
#include <cstdint>
#include <string>

#include "machine/framebuffer.h"

namespace vg {

// The attributes that count as ink, one bit each: bit a for attribute a.
using InkAttributes = uint16_t;
inline constexpr InkAttributes ink_bit(uint8_t attribute) {
  return static_cast<InkAttributes>(1u << (attribute & 15));
}
// Default text (attribute 15), and the same under the cursor's exclusive-or
// (15 XOR 10 = 5).
inline constexpr InkAttributes kTextInk = ink_bit(15) | ink_bit(5);

// Row `row` (1..25) as 80 characters: a cell whose ink pixels form a glyph of
// the font reads as that character (the lowest code of equal glyphs), a
// cell with no ink as a blank, any other (lines of the schematic) as
// `unreadable`.
std::string graphics_row_text(const Framebuffer& screen, int row, InkAttributes ink,
                              char unreadable);

}  // namespace vg
