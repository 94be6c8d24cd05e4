#pragma once
// Exercise codes: a level (1 to 4) and a 30-bit seed, written as the level,
// a hyphen and six characters of a 32-character alphabet, five bits each:
// the digits 2 to 9 and the letters without I and O (so no 0/O or 1/I mix-up),
// such as "3-K7QX2M"; lower case is read as upper case.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vg {

struct ExerciseCode {
  int level = 1;       // faults to plant, 1 to 4
  uint32_t seed = 0;   // 30 bits
  bool operator==(const ExerciseCode&) const = default;
};

// What a code looks like, for messages.
inline constexpr std::string_view kExerciseCodeForm =
    "a level 1 to 4, a hyphen and six of the letters A to Z (but I and O) and the digits 2 to 9,"
    " such as 3-K7QX2M";

std::string exercise_code_text(const ExerciseCode& code);
// The code of `text`, or nothing when it is not one.
std::optional<ExerciseCode> parse_exercise_code(std::string_view text);

}  // namespace vg
