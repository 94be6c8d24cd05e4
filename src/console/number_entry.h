#pragma once
// A number typed at a prompt: what the line entry takes as a number, and
// what it refuses so that the prompt asks again.
#include <string_view>

namespace vg {

// What a number typed at a prompt is stored in; a value too large for it is
// refused like a non-number.
enum class NumberKind { kSingle, kDouble, kInteger16 };

// Parses a typed number as line entry does; false for anything that is not
// one number that fits `kind`. A blank line is 0.
bool parse_entry_number(std::string_view line, NumberKind kind, double& value);

}  // namespace vg
