#pragma once
// The two fixed texts of the information screens, each a list of lines that
// ends with the marker line "///" (never shown or printed).
#include <span>
#include <string_view>

namespace vg {

inline constexpr std::string_view kEndOfText = "///";

std::span<const std::string_view> equipment_text();
std::span<const std::string_view> instructions_text();

}  // namespace vg
