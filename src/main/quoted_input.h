#pragma once
// Input named in a message, in single quotes: cut at 60 characters (with
// "..." after the cut), so that a pasted page of text gives a one-line
// message all the same.
#include <cstddef>
#include <string>
#include <string_view>

namespace vg {

inline constexpr size_t kLongestQuotedInput = 60;

inline std::string in_quotes(std::string_view text) {
  if (text.size() <= kLongestQuotedInput) return "'" + std::string(text) + "'";
  return "'" + std::string(text.substr(0, kLongestQuotedInput)) + "...'";
}

}  // namespace vg
