#pragma once
// The oscilloscope's screen as a picture: a graticule of 10 x 8 divisions,
// the trace, and under it the reading and the settings, as a bench scope
// writes them. Shown beside the trainer's screen while the oscilloscope is
// in use (the window's second window); a pure drawing of a ScopeTrace.
//
// Layout (pixels): the graticule's top-left corner at (kScopeMargin,
// kScopeMargin), kScopeDivision pixels a division; the middle line is
// y = kScopeMargin + 4 divisions. Two text rows of 8x14 glyphs below: the
// reading, then the settings, which say whether the middle line is 0 V
// ("DC") or the trace's DC level ("DC, centred").
#include <cstdint>

#include "instruments/scope_trace.h"
#include "render/picture.h"

namespace vg {

inline constexpr int kScopeDivision = 40;
inline constexpr int kScopeMargin = 12;
inline constexpr int kScopeGraticuleWidth = kScopeColumns * kScopeDivision;
inline constexpr int kScopeGraticuleHeight = kScopeRows * kScopeDivision;
inline constexpr int kScopePictureWidth = kScopeGraticuleWidth + 2 * kScopeMargin;
inline constexpr int kScopePictureHeight = kScopeGraticuleHeight + 2 * kScopeMargin + 2 * 14 + 8;

inline constexpr uint32_t kScopeBackground = 0xFF000000;
inline constexpr uint32_t kScopeGrid = 0xFF2E5A3A;  // division lines
inline constexpr uint32_t kScopeAxis = 0xFF4F9A62;  // the middle lines and their ticks
inline constexpr uint32_t kScopeTrace = 0xFF7CFF6B;
inline constexpr uint32_t kScopeText = 0xFFC8C8C8;
inline constexpr uint32_t kScopeWarning = 0xFFFFD040;     // "distorted"
inline constexpr uint32_t kScopeGroundMark = 0xFF6BB7FF;  // the 0 V marker at the left edge

// The 0 V marker in the left margin: a triangle from x = kScopeGroundMarkLeft
// pointing right at the 0 V row when 0 V is on the screen; otherwise an arrow
// on the column kScopeGroundArrowX whose point is on the top (or bottom)
// line of the graticule, pointing up (or down) to where 0 V lies off the
// screen: a head widening by a pixel each side a row, then a shaft three
// pixels wide, kScopeGroundArrowLength rows in all.
inline constexpr int kScopeGroundMarkLeft = 2;
inline constexpr int kScopeGroundArrowX = kScopeMargin / 2;
inline constexpr int kScopeGroundArrowHead = 6;
inline constexpr int kScopeGroundArrowLength = 14;

Picture scope_picture(const ScopeTrace& trace);

}  // namespace vg
