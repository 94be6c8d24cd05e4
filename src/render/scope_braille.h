#pragma once
// The oscilloscope's trace for the terminal, drawn in Unicode braille below
// the 80x25 screen: 80 characters of 2 x 4 dots make 160 x 32 dots, the 10 x
// 8 divisions of the scope at 16 x 4 dots each, with a dot at every corner of
// the graticule; then one row with the reading and the settings.
#include <string>
#include <vector>

#include "instruments/scope_trace.h"

namespace vg {

inline constexpr int kScopeBrailleColumns = 80;
inline constexpr int kScopeBrailleTraceRows = 8;
inline constexpr int kScopeBrailleRows = kScopeBrailleTraceRows + 1;

// kScopeBrailleRows rows, UTF-8: the trace rows, then the text row (padded to 80).
std::vector<std::string> scope_braille(const ScopeTrace& trace);

}  // namespace vg
