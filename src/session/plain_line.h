#pragma once
// A transcript line in the plain form the program writes, read without the
// JSON parser: one object with no spaces, whose values are texts of
// printable ASCII without escapes, whole numbers from 0, decimals without
// an exponent, true, false, null, or lists of texts or of whole numbers.
// Nearly every line of a transcript is so (keys, readings, bills); any
// other line (a hand edit, a text with an escape, a nested object) is left
// to the JSON parser, so that what is read and every error stay as they are.
#include <optional>
#include <string_view>

#include "session/events.h"

namespace vg {

// The event of `text` when it is a plain line: the same event as the JSON
// parser gives for it. Nothing for any other line.
std::optional<Event> plain_event(std::string_view text);

}  // namespace vg
