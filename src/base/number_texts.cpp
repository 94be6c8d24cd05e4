/*
 * Writes numbers as text in two ways: format_plain_number works in single precision with up to
 * seven significant digits, while format_using fits the full double into a template and keeps the
 * text around it. Both let snprintf do the rounding, then trim or pad its digits.
 */
#include "base/number_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vg {

std::string format_plain_number(double value) {
  const float f = static_cast<float>(value);
  if (!std::isfinite(f)) return " --- ";  // no number to show
  std::string digits;
  char buffer[64];
  if (f == std::trunc(f) && std::fabs(f) < 1e7f) {
    std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(static_cast<double>(f)));
    digits = buffer;
  } else {
    // The sign is left out here and put in front at the end, so the trimming below sees digits
    // only.
    std::snprintf(buffer, sizeof buffer, "%.7G", std::fabs(static_cast<double>(f)));
    digits = buffer;
    const auto e = digits.find('E');
    std::string mantissa = digits.substr(0, e);
    std::string exponent = e == std::string::npos ? "" : digits.substr(e);
    if (mantissa.find('.') != std::string::npos) {
      while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
      if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
    }
    // 0.25 becomes ".25"; a lone "0" stays.
    if (mantissa.size() > 1 && mantissa[0] == '0' && mantissa[1] == '.') mantissa.erase(0, 1);
    digits = mantissa + exponent;
  }
  // Negative zero is not less than 0, so it prints as " 0 ".
  return (f < 0 ? "-" : " ") + digits + " ";
}

std::string format_using(std::string_view format, double value) {
  // The numeric field: the first run of '#' and at most one '.', holding a '#'.
  size_t start = std::string_view::npos, end = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    // A point opens the field only when a '#' follows, so the full stop in "No. ##" stays plain
    // text.
    if (format[i] == '#' || (format[i] == '.' && i + 1 < format.size() && format[i + 1] == '#')) {
      start = i;
      bool point = false;
      end = i;
      // A second point ends the field: in "#.#.#" it is "#.#", and the rest is copied as it
      // stands.
      while (end < format.size() && (format[end] == '#' || (format[end] == '.' && !point))) {
        if (format[end] == '.') point = true;
        ++end;
      }
      break;
    }
  }
  if (start == std::string_view::npos) return std::string(format);

  const std::string_view field = format.substr(start, end - start);
  const auto point = field.find('.');
  const int decimals =
      point == std::string_view::npos ? 0 : static_cast<int>(field.size() - point - 1);
  const size_t width = field.size();
  if (!std::isfinite(value)) {  // no number to show: the field as dashes
    std::string dashes(field);
    std::replace(dashes.begin(), dashes.end(), '#', '-');
    return std::string(format.substr(0, start)) + dashes + std::string(format.substr(end));
  }

  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string number = buffer;
  // A template such as "##." keeps its point: 5 gives " 5.".
  if (point != std::string_view::npos && decimals == 0) number += '.';
  if (number.size() > width) {  // a leading zero gives way before the field overflows
    // With ".##", 0.5 comes as "0.50", one too wide, and becomes ".50".
    if (number.rfind("0.", 0) == 0) {
      number.erase(0, 1);
    } else if (number.rfind("-0.", 0) == 0) {
      number.erase(1, 1);
    }
  }
  if (number.size() > width) {
    // The text grows past the field rather than losing digits: 123 in "##" gives "%123".
    number = "%" + number;
  } else {
    number.insert(0, width - number.size(), ' ');
  }
  return std::string(format.substr(0, start)) + number + std::string(format.substr(end));
}

}  // namespace vg
