#pragma once
// Key texts: "" (no key), one character, or NUL followed by the scan code.
#include <string>

namespace vg::keys {

inline constexpr char kEnter = 13;
inline constexpr char kEscape = 27;
inline constexpr char kBackspace = 8;
inline std::string extended(int scan) { return std::string{'\0', static_cast<char>(scan)}; }
inline constexpr int kUp = 72, kDown = 80, kLeft = 75, kRight = 77;
inline constexpr int kHome = 71, kPageUp = 73, kEnd = 79, kPageDown = 81;
inline constexpr int kInsert = 82, kDelete = 83, kF1 = 59;  // F1..F10 are 59..68

}  // namespace vg::keys
