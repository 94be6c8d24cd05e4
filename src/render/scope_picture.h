#pragma once
// The oscilloscope's screen as a picture: a graticule of 10 x 8 divisions,
// the trace, and under it the reading and the settings, as a bench scope
// writes them. Shown beside the trainer's screen while the oscilloscope is
// in use (the window's second window); a pure drawing of a ScopeTrace.
//
// Layout (pixels): the graticule's top-left corner at (kScopeMargin,
// kScopeMargin), kScopeDivision pixels a division; the middle line is
// y = kScopeMargin + 4 divisions. Two text rows of 8x14 glyphs below.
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

Picture scope_picture(const ScopeTrace& trace);

}  // namespace vg
