/*
 * Turns typed text into numbers by copying the accepted characters into a string of its own, which
 * strtod then converts, so nothing after the number can affect the result.
 */
#include "app/entry_numbers.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace vg {

namespace {

// The cast matters because isdigit is undefined for a negative char.
bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

double leading_number(std::string_view text) {
  size_t p = 0;
  while (p < text.size() && text[p] == ' ') ++p;
  std::string number;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) number += text[p++];
  int digits = 0;
  while (p < text.size() && is_digit(text[p])) {
    number += text[p++];
    ++digits;
  }
  if (p < text.size() && text[p] == '.') {
    number += text[p++];
    while (p < text.size() && is_digit(text[p])) {
      number += text[p++];
      ++digits;
    }
  }
  if (digits == 0) return 0;
  if (p + 1 < text.size() &&
      (text[p] == 'E' || text[p] == 'e' || text[p] == 'D' || text[p] == 'd')) {
    // D is rewritten as e, which strtod understands: "1D3" becomes "1e3" and gives 1000.
    std::string exponent = "e";
    size_t q = p + 1;
    if (q < text.size() && (text[q] == '+' || text[q] == '-')) exponent += text[q++];
    // An exponent mark without digits is dropped, so "5E+" gives 5.
    if (q < text.size() && is_digit(text[q])) {
      while (q < text.size() && is_digit(text[q])) exponent += text[q++];
      number += exponent;
    }
  }
  const double value = std::strtod(number.c_str(), nullptr);
  if (std::fabs(value) > FLT_MAX) {
    return value < 0 ? -std::numeric_limits<double>::infinity()
                     : std::numeric_limits<double>::infinity();
  }
  // Turns a negative zero, as from "-0", into plain 0.
  return value == 0 ? 0 : value;
}

// Rounds 2.5 to 2 and 3.5 to 4 in the default rounding mode; the entry must fit an int, so an
// infinity has to be refused first.
int whole_entry(double entry) { return static_cast<int>(std::nearbyint(entry)); }

}  // namespace vg
