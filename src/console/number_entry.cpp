/*
 * Turns one typed line into a number: it checks the text against a strict grammar while copying
 * the accepted characters into a second string, which strtod then converts. Whatever breaks the
 * grammar or does not fit the kind gives false and leaves `value` unwritten.
 */
#include "console/number_entry.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>

namespace vg {

bool parse_entry_number(std::string_view line, NumberKind kind, double& value) {
  size_t i = 0, n = line.size();
  while (i < n && line[i] == ' ') ++i;
  while (n > i && line[n - 1] == ' ') --n;
  const std::string_view text = line.substr(i, n - i);
  if (text.empty()) {
    value = 0;
    return true;
  }
  // [sign] digits [. digits] [E|D [sign] digits], at least one mantissa digit.
  std::string normal;
  size_t p = 0;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) normal += text[p++];
  int mantissa_digits = 0;
  while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) {
    normal += text[p++];
    ++mantissa_digits;
  }
  if (p < text.size() && text[p] == '.') {
    normal += text[p++];
    while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) {
      normal += text[p++];
      ++mantissa_digits;
    }
  }
  if (mantissa_digits == 0) return false;
  if (p < text.size() && (text[p] == 'E' || text[p] == 'e' || text[p] == 'D' || text[p] == 'd')) {
    // strtod knows no D exponent, so both letters become e: "1D3" is converted as "1e3", which is
    // 1000.
    normal += 'e';
    ++p;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) normal += text[p++];
    int exponent_digits = 0;
    while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) {
      normal += text[p++];
      ++exponent_digits;
    }
    if (exponent_digits == 0) return false;
  }
  // Anything left over refuses the whole line: "12 3" stops at the inner blank.
  if (p != text.size()) return false;

  double parsed = std::strtod(normal.c_str(), nullptr);
  if (!std::isfinite(parsed)) return false;
  if (parsed == 0) parsed = 0;  // "-0" is plain zero
  switch (kind) {
    case NumberKind::kSingle:
      // Checked before the cast, since a double beyond float's range has no defined float value.
      if (std::fabs(parsed) > FLT_MAX) return false;
      value = static_cast<float>(parsed);
      return true;
    case NumberKind::kDouble: value = parsed; return true;
    case NumberKind::kInteger16: {
      // In the default rounding mode a half goes to the even number: 2.5 gives 2, while 32767.5
      // gives 32768 and is refused.
      const double rounded = std::nearbyint(parsed);
      if (rounded < -32768 || rounded > 32767) return false;
      value = rounded == 0 ? 0 : rounded;
      return true;
    }
  }
  return false;
}

}  // namespace vg
